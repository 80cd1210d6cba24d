/*
 * Turns two sources of the same window icon into one form so that tests can compare them directly:
 * a square 32-bit image, as 0xAARRGGBB words in rows from the top. IcoImage reads the .ico
 * directory and takes the first entry whose width and bit depth match and whose pixels fit in the
 * file. WindowIconImage runs xprop for the window's _NET_WM_ICON and scans the width, height and
 * pixel runs it prints. Both return an empty vector when nothing matches.
 */
#include "tests/wine/IconPixels.h"

#include <sstream>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/Files.h"

namespace
{
// Reads `width` bytes at `at`, least significant first; for example, bytes 01 02 give 0x0201. It
// does no bounds check, so callers first make sure the bytes exist.
uint32_t Little(const std::string& bytes, size_t at, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// These are the sizes of the ICO file header, of one directory entry and of the BITMAPINFOHEADER
// that comes before an entry's pixels.
constexpr size_t ICO_HEADER = 6;
constexpr size_t ICO_ENTRY = 16;
constexpr size_t DIB_HEADER = 40;
} // namespace

std::vector<uint32_t> IcoImage(const std::string& path, int size)
{
    const std::string ico = FileContents(path);
    if (ico.size() < ICO_HEADER)
        return {};
    const uint32_t count = Little(ico, 4, 2);
    // The loop also stops when the next 16-byte entry would run past the file, so a short
    // directory is never read beyond its end.
    for (uint32_t i = 0; i < count && ICO_HEADER + (i + 1) * ICO_ENTRY <= ico.size(); ++i)
    {
        const size_t entry = ICO_HEADER + i * ICO_ENTRY;
        const int width = static_cast<unsigned char>(ico[entry]);
        const uint32_t bits = Little(ico, entry + 6, 2);
        const size_t offset = Little(ico, entry + 12, 4);
        const size_t pixels = offset + DIB_HEADER;
        // The height byte is not compared. The pixel block must fit: a 16 x 16 image needs 1024
        // bytes after the 40-byte header.
        if (width != size || bits != 32 || pixels + 4u * size * size > ico.size())
            continue;
        // A DIB's rows run from the bottom; each pixel is B, G, R, A.
        std::vector<uint32_t> image;
        // Rows are walked from the last one stored to the first, which puts the output's top row
        // first.
        for (int y = size - 1; y >= 0; --y)
            for (int x = 0; x < size; ++x)
            {
                // For example, size 16, y 15 and x 2 give pixels + 4 * 242.
                const size_t at = pixels + 4u * (static_cast<size_t>(y) * size + x);
                const uint32_t bgra = Little(ico, at, 4);
                image.push_back(bgra); // as a little-endian word, B G R A reads as 0xAARRGGBB
            }
        return image;
    }
    return {};
}

std::vector<uint32_t> WindowIconImage(unsigned long window, int size)
{
    // Raw numbers instead of xprop's picture: width, height, then the pixels,
    // for each image the property holds.
    std::string output;
    // The 32c format with "=$0+" prints every 32-bit value after an equals sign, separated by
    // commas, instead of xprop's drawing of the icon.
    if (!RunCommand({"xprop", "-id", std::to_string(window), "-f", "_NET_WM_ICON", "32c", "=$0+\n",
                     "_NET_WM_ICON"},
                    &output))
        return {};
    const size_t equals = output.find('=');
    if (equals == std::string::npos)
        return {};
    std::istringstream numbers(output.substr(equals + 1));
    std::vector<uint32_t> values;
    unsigned long value = 0;
    char comma = 0;
    // Each number is followed by one separator, read into `comma`; reading stops at the first
    // thing that is not a number.
    while (numbers >> value)
    {
        values.push_back(static_cast<uint32_t>(value));
        numbers >> comma;
    }
    // Each image is its width, its height, then width * height pixels. With 16, 16 first, the next
    // image starts at index 258. A run that would pass the end stops the search.
    for (size_t at = 0; at + 2 <= values.size();)
    {
        const size_t width = values[at], height = values[at + 1];
        const size_t end = at + 2 + width * height;
        if (end > values.size())
            break;
        if (width == static_cast<size_t>(size) && height == static_cast<size_t>(size))
            return std::vector<uint32_t>(values.begin() + static_cast<long>(at) + 2,
                                         values.begin() + static_cast<long>(end));
        at = end;
    }
    return {};
}
