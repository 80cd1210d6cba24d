#pragma once
// What the X screen shows, pixel by pixel: the colours a user sees where a
// control stands, whatever the program believes it drew.

#include <cstdint>
#include <vector>

#include "tests/desktop/XDesktop.h"

// The pixels of `area` of the screen as 0xRRGGBB values, row by row from the
// top; empty when the screen could not be read.
std::vector<uint32_t> ScreenPixels(WindowRect area);
