#include "net/TextCodec.h"

#include <cstdint>

namespace
{
// Length of the well-formed UTF-8 sequence that starts at data[0], 0 when the
// bytes there are not one; `available` limits how far it may look.
size_t Utf8SequenceLength(const unsigned char* data, size_t available, bool& truncated)
{
    truncated = false;
    const unsigned char lead = data[0];
    size_t need;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        need = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        need = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        need = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    }
    else
        return 0;

    for (size_t i = 1; i < need; ++i)
    {
        if (i >= available)
        {
            truncated = true;
            return 0;
        }
        const unsigned char c = data[i];
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (c < lo || c > hi)
            return 0;
    }
    return need;
}
} // namespace

bool IsValidUtf8(const char* data, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length;)
    {
        bool truncated;
        const size_t n = Utf8SequenceLength(bytes + i, length - i, truncated);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

size_t IncompleteUtf8Tail(const char* data, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // A character is at most four bytes, so its start lies within the last three.
    for (size_t back = 1; back <= 3 && back <= length; ++back)
    {
        const size_t start = length - back;
        if ((bytes[start] & 0xC0) == 0x80)
            continue; // continuation byte: the lead is further back
        bool truncated;
        Utf8SequenceLength(bytes + start, back, truncated);
        return truncated ? back : 0;
    }
    return 0;
}

std::string ToWireBytes(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

namespace
{
// The code point of a well-formed sequence of `length` bytes.
uint32_t DecodeUtf8(const unsigned char* bytes, size_t length)
{
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t codePoint = bytes[0] & leadMask[length];
    for (size_t i = 1; i < length; ++i)
        codePoint = codePoint << 6 | (bytes[i] & 0x3F);
    return codePoint;
}

// Decoded characters go through this buffer into the reserved result; the
// toolkit's own converter would hold a second wide copy of the whole text,
// which for a long answer is four times its bytes again.
class WideAppender
{
public:
    explicit WideAppender(wxString& text) : m_text(text) {}
    ~WideAppender() { Flush(); }

    void Add(uint32_t codePoint)
    {
        if (sizeof(wchar_t) == 2 && codePoint > 0xFFFF)
        {
            // UTF-16 toolkits hold characters beyond the basic plane as surrogate pairs.
            codePoint -= 0x10000;
            Put(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
            Put(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
        }
        else
            Put(static_cast<wchar_t>(codePoint));
    }

private:
    void Put(wchar_t unit)
    {
        if (m_filled == sizeof m_buffer / sizeof m_buffer[0])
            Flush();
        m_buffer[m_filled++] = unit;
    }
    void Flush()
    {
        m_text.append(m_buffer, m_filled);
        m_filled = 0;
    }

    wxString& m_text;
    wchar_t m_buffer[4096];
    size_t m_filled = 0;
};
} // namespace

wxString FromWireBytes(const char* data, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const bool utf8 = IsValidUtf8(data, length);
    wxString text;
    // At most one character per byte; exact for ISO-8859-1 and for ASCII.
    text.reserve(length);
    {
        WideAppender out(text); // flushes the last characters when the block ends
        for (size_t i = 0; i < length;)
        {
            bool truncated;
            // ISO-8859-1 maps every byte to the code point of the same value.
            const size_t n = utf8 ? Utf8SequenceLength(bytes + i, length - i, truncated) : 1;
            out.Add(n == 1 ? bytes[i] : DecodeUtf8(bytes + i, n));
            i += n;
        }
    }
    return text;
}
