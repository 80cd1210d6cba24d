#pragma once
// The window icon. Linux executables carry no icon resources, so the images
// are compiled into the program from resources/veltrane-{16,32,48}.png.

#include <wx/iconbndl.h>

// The three sizes, 16, 32 and 48 pixels, with alpha.
wxIconBundle VeltraneIconBundle();
