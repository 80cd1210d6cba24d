#include "net/TextCodec.h"

#include <cstdint>

#include "net/Utf8.h"

namespace
{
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

// UTF-8 when all of it is, else ISO-8859-1, which maps every byte to the code
// point of the same value.
wxString DecodeBytes(const char* data, size_t length)
{
    const bool utf8 = IsValidUtf8(data, length);
    wxString text;
    // At most one character per byte; exact for ISO-8859-1 and for ASCII.
    text.reserve(length);
    {
        WideAppender out(text); // flushes the last characters when the block ends
        for (size_t i = 0; i < length;)
        {
            bool truncated;
            const size_t n = utf8 ? WellFormedUtf8Length(data + i, length - i, truncated) : 1;
            out.Add(n == 1 ? static_cast<unsigned char>(data[i])
                           : DecodeUtf8Character(data + i, n));
            i += n;
        }
    }
    return text;
}
} // namespace

std::string ToWireBytes(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxString FromWireBytes(const char* data, size_t length)
{
    return DecodeBytes(data, length);
}

wxString FromFileBytes(const std::string& bytes)
{
    // Text editors save UTF-8 today, but older ones a Latin code page: the
    // same fallback as the wire keeps every byte of either.
    return DecodeBytes(bytes.data(), bytes.size());
}
