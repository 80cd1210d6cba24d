/*
 * Reads what the X screen shows in a rectangle. Each call opens its own display connection and
 * copies the area of the root window into an XImage. It converts every pixel to 0xRRGGBB through
 * the image's channel masks, then frees the image and closes the connection.
 */
#include "tests/wine/ScreenPixels.h"

// Last: Xlib's macros (None, Status, ...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// One colour channel of a pixel, by the visual's mask for it, as 8 bits.
uint32_t Channel(unsigned long pixel, unsigned long mask)
{
    // A zero mask gives 0; it would otherwise make the shift loop below run forever.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = mask >> shift;
    // Scales the channel to 0 to 255. For a 5-bit mask, 31 gives 255 and 16 gives 131.
    return static_cast<uint32_t>(value * 255 / maximum);
}
} // namespace

std::vector<uint32_t> ScreenPixels(WindowRect area)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    // When XGetImage fails, for instance for an area off the screen, the result is an empty
    // vector.
    if (image)
    {
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                pixels.push_back(Channel(pixel, image->red_mask) << 16 |
                                 Channel(pixel, image->green_mask) << 8 |
                                 Channel(pixel, image->blue_mask));
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}
