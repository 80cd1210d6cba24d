/*
 * Reads a Windows executable's resources straight from its bytes. ReadPeResources finds the PE
 * header through the offset at 0x3c and takes the resource directory's RVA. It maps RVAs to file
 * offsets through the section table and walks the three-level resource tree into flat PeResource
 * records. ReadVersionInfo recursively parses a version resource's blocks into the fixed versions
 * and a string map, and ReadGroupIcons reads the entries of an icon group. Every read goes through
 * Bytes, which yields 0 past the end and latches a failure. Each reader checks that flag at the
 * end, so a truncated input gives an empty list or an invalid VersionInfo rather than partial
 * data.
 */
#include "tests/wine/PeResources.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace
{
// Little-endian numbers of a byte string; a read past its end gives 0 and
// marks the whole reading as failed.
class Bytes
{
public:
    // Only a reference is kept, so `bytes` must outlive this object.
    explicit Bytes(const std::string& bytes) : m_bytes(bytes) {}

    uint32_t At(size_t offset, int width)
    {
        // The second test catches an offset so large that adding `width` wraps around.
        if (offset + static_cast<size_t>(width) > m_bytes.size() || offset > m_bytes.size())
        {
            m_failed = true;
            return 0;
        }
        uint32_t value = 0;
        // Little-endian order: bytes 4D 5A read as the word 0x5A4D.
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(m_bytes[offset + i]);
        return value;
    }
    uint16_t Word(size_t offset) { return static_cast<uint16_t>(At(offset, 2)); }
    uint32_t Dword(size_t offset) { return At(offset, 4); }
    std::string Slice(size_t offset, size_t size)
    {
        // Comparing against size minus offset avoids overflow in offset + size.
        if (offset > m_bytes.size() || size > m_bytes.size() - offset)
        {
            m_failed = true;
            return std::string();
        }
        return m_bytes.substr(offset, size);
    }
    // UTF-16 code units from `offset` to `count` of them, or to a NUL.
    std::string Utf16(size_t offset, size_t count = SIZE_MAX, size_t* end = nullptr)
    {
        std::string text;
        size_t at = offset;
        for (size_t i = 0; i < count; ++i, at += 2)
        {
            uint32_t unit = Word(at);
            if (m_failed || (count == SIZE_MAX && unit == 0))
                break;
            // A high surrogate takes the next unit as well, and the pair uses two slots of
            // `count`. For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            if (unit >= 0xd800 && unit < 0xdc00)
            {
                at += 2;
                ++i;
                unit = 0x10000 + ((unit - 0xd800) << 10) + (Word(at) - 0xdc00);
            }
            AppendUtf8(text, unit);
        }
        if (end)
            *end = at;
        return text;
    }
    bool Failed() const { return m_failed; }

private:
    // Encodes one code point in 1 to 4 bytes according to its range. For example, 0x20AC gives E2
    // 82 AC.
    static void AppendUtf8(std::string& text, uint32_t code)
    {
        if (code < 0x80)
        {
            text += static_cast<char>(code);
            return;
        }
        if (code < 0x800)
            text += static_cast<char>(0xc0 | (code >> 6));
        else
        {
            if (code < 0x10000)
                text += static_cast<char>(0xe0 | (code >> 12));
            else
            {
                text += static_cast<char>(0xf0 | (code >> 18));
                text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            }
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        }
        text += static_cast<char>(0x80 | (code & 0x3f));
    }

    const std::string& m_bytes;
    bool m_failed = false;
};

constexpr uint32_t PE_SIGNATURE = 0x00004550; // "PE\0\0"
constexpr uint16_t PE32_PLUS = 0x20b;
// The resource table is entry 2 of the optional header's data directories, each of which is 8
// bytes.
constexpr size_t RESOURCE_DIRECTORY = 2;
// In a directory entry this bit marks a string name or a subdirectory; the other 31 bits are an
// offset from the resource root.
constexpr uint32_t HIGH_BIT = 0x80000000u;
constexpr uint32_t FIXED_FILE_INFO_SIGNATURE = 0xfeef04bd;

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
size_t Aligned4(size_t offset)
{
    return (offset + 3) & ~size_t(3);
}
} // namespace

std::vector<PeResource> ReadPeResources(const std::string& exe)
{
    Bytes bytes(exe);
    const size_t pe = bytes.Dword(0x3c);
    if (bytes.Dword(pe) != PE_SIGNATURE)
        return {};
    // The COFF header holds the section count at +6 and the optional header's size at +20; the
    // optional header starts at +24. Its data directories begin at 112 for PE32+ and at 96
    // otherwise.
    const size_t sections = bytes.Word(pe + 6);
    const size_t optional = pe + 24;
    const size_t optionalSize = bytes.Word(pe + 20);
    const size_t directories = optional + (bytes.Word(optional) == PE32_PLUS ? 112 : 96);
    const uint32_t resourceRva = bytes.Dword(directories + 8 * RESOURCE_DIRECTORY);

    // Where a relative virtual address stands in the file.
    auto fileOffset = [&](uint32_t rva) -> size_t
    {
        for (size_t i = 0; i < sections; ++i)
        {
            // Section headers follow the optional header, 40 bytes each. Using the larger of the
            // virtual and raw sizes means an RVA within either one matches. For example, RVA
            // 0x3010 in a section at 0x3000 whose raw data starts at 0x400 maps to 0x410.
            const size_t section = optional + optionalSize + 40 * i;
            const uint32_t address = bytes.Dword(section + 12);
            const uint32_t size = std::max(bytes.Dword(section + 8), bytes.Dword(section + 16));
            if (rva >= address && rva < address + size)
                return bytes.Dword(section + 20) + (rva - address);
        }
        return SIZE_MAX;
    };
    const size_t root = fileOffset(resourceRva);
    // An RVA of 0 means there is no resource table.
    if (resourceRva == 0 || root == SIZE_MAX || bytes.Failed())
        return {};

    auto entryName = [&](uint32_t name)
    {
        // A string name is a word count followed by that many UTF-16 units; an id prints as "#"
        // and its number, so 24 becomes "#24".
        if (name & HIGH_BIT)
        {
            const size_t text = root + (name & ~HIGH_BIT);
            return bytes.Utf16(text + 2, bytes.Word(text));
        }
        return "#" + std::to_string(name);
    };

    std::vector<PeResource> resources;
    // Three levels: type, name, language; a leaf describes the data.
    std::function<void(size_t, int, PeResource)> walk =
        [&](size_t directory, int level, PeResource resource)
    {
        // String-named entries come first, then id entries; together they follow the 16-byte
        // directory header, 8 bytes each.
        const size_t entries = bytes.Word(directory + 12) + bytes.Word(directory + 14);
        for (size_t i = 0; i < entries && !bytes.Failed(); ++i)
        {
            const size_t entry = directory + 16 + 8 * i;
            const uint32_t name = bytes.Dword(entry);
            const uint32_t target = bytes.Dword(entry + 4);
            // `resource` is a copy per call, so the type and name set above carry down to every
            // leaf beneath them.
            if (level == 0)
                resource.type = entryName(name);
            else if (level == 1)
                resource.name = entryName(name);
            else
                resource.language = static_cast<uint16_t>(name);
            if (target & HIGH_BIT)
            {
                // Subdirectories below the language level are skipped, which bounds the recursion
                // even if the tree points back into itself.
                if (level < 2)
                    walk(root + (target & ~HIGH_BIT), level + 1, resource);
                continue;
            }
            // A leaf holds the data's RVA and size; the RVA goes through the sections, not through
            // the root. An unmapped RVA makes Slice fail, and the whole result is empty.
            const size_t leaf = root + target;
            const size_t data = fileOffset(bytes.Dword(leaf));
            resource.data = bytes.Slice(data, bytes.Dword(leaf + 4));
            resources.push_back(resource);
        }
    };
    walk(root, 0, PeResource());
    // A single failed read anywhere discards every resource found.
    if (bytes.Failed())
        return {};
    return resources;
}

VersionInfo ReadVersionInfo(const std::string& data)
{
    Bytes bytes(data);
    VersionInfo info;
    // Every block: its length, its value's length, whether the value is text,
    // a NUL-ended key, then the value and the blocks inside it, each on a
    // 32-bit boundary.
    std::function<void(size_t, size_t)> block = [&](size_t at, size_t end)
    {
        // A block header holds the block's length, the value's length, then a type word, where 1
        // means text.
        const size_t length = bytes.Word(at);
        const size_t valueLength = bytes.Word(at + 2);
        const bool text = bytes.Word(at + 4) == 1;
        size_t keyEnd = 0;
        const std::string key = bytes.Utf16(at + 6, SIZE_MAX, &keyEnd);
        // The value starts after the key's NUL, on a 4-byte boundary.
        const size_t value = Aligned4(keyEnd + 2);
        // A block is clipped to its parent's end, so a wrong length cannot make children reach
        // outside the parent.
        const size_t blockEnd = std::min(at + length, end);
        if (length == 0 || bytes.Failed())
            return;
        // Fifty-two bytes is the size of the fixed part. After its signature and structure
        // version, the file version's two dwords are at +8 and the product version's at +16.
        if (key == "VS_VERSION_INFO" && valueLength >= 52 &&
            bytes.Dword(value) == FIXED_FILE_INFO_SIGNATURE)
        {
            // For example, ms 0x00010002 with ls 0x00030004 gives {1, 2, 3, 4}.
            auto split = [&](size_t high)
            {
                const uint32_t ms = bytes.Dword(high), ls = bytes.Dword(high + 4);
                return std::array<uint16_t, 4>{
                    static_cast<uint16_t>(ms >> 16), static_cast<uint16_t>(ms & 0xffff),
                    static_cast<uint16_t>(ls >> 16), static_cast<uint16_t>(ls & 0xffff)};
            };
            info.fileVersion = split(value + 8);
            info.productVersion = split(value + 16);
            info.valid = true;
        }
        // The map is keyed by the key alone, so a key seen in more than one block keeps the last
        // value read. The text is read up to its NUL, not by valueLength.
        if (text && valueLength > 0)
            info.strings[key] = bytes.Utf16(value);
        // A text value's length counts UTF-16 units, any other its bytes.
        size_t child = Aligned4(value + (text ? 2 * valueLength : valueLength));
        // A child needs room for at least its 6-byte header; a zero length stops the loop, which
        // would otherwise not advance.
        while (child + 6 < blockEnd && !bytes.Failed())
        {
            const size_t childLength = bytes.Word(child);
            if (childLength == 0)
                break;
            block(child, blockEnd);
            child = Aligned4(child + childLength);
        }
    };
    block(0, data.size());
    // A failed read invalidates the result even when the fixed part had been read.
    if (bytes.Failed())
        info.valid = false;
    return info;
}

std::vector<GroupIcon> ReadGroupIcons(const std::string& data)
{
    Bytes bytes(data);
    std::vector<GroupIcon> icons;
    // The count is at +4, after two header words; the entries follow at 6, 14 bytes each.
    const size_t count = bytes.Word(4);
    for (size_t i = 0; i < count; ++i)
    {
        const size_t entry = 6 + 14 * i;
        GroupIcon icon;
        // A width or height byte of 0 stands for 256.
        icon.width = bytes.At(entry, 1) == 0 ? 256 : static_cast<int>(bytes.At(entry, 1));
        icon.height = bytes.At(entry + 1, 1) == 0 ? 256 : static_cast<int>(bytes.At(entry + 1, 1));
        icon.bitCount = bytes.Word(entry + 6);
        icon.bytes = bytes.Dword(entry + 8);
        icon.iconId = bytes.Word(entry + 12);
        icons.push_back(icon);
    }
    // Any read past the end discards every entry.
    if (bytes.Failed())
        return {};
    return icons;
}
