#pragma once
// The window icon. On Windows it is the icon group "aaaa" of the executable's
// resources (resources/veltrane.rc.in). Linux executables carry no icon
// resources, so there the images are compiled into the program from
// resources/veltrane-{16,32,48}.png.

#include <wx/iconbndl.h>

// On Linux the three sizes, 16, 32 and 48 pixels, with alpha; on Windows the
// one image of the system's icon size.
wxIconBundle VeltraneIconBundle();
