#pragma once
// The window icon as pixels, to compare what Wine shows for the program's
// window with the image in the resource the program loads it from.

#include <cstdint>
#include <string>
#include <vector>

// The `size` x `size` image of the .ico file at `path`, as ARGB values row by
// row from the top; empty when the file has no such 32-bit image.
std::vector<uint32_t> IcoImage(const std::string& path, int size);

// The `size` x `size` image of the X window's _NET_WM_ICON (which Wine sets
// from the window's Windows icon), in the same form; empty when it has none.
std::vector<uint32_t> WindowIconImage(unsigned long window, int size);
