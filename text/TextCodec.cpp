#include "text/TextCodec.h"

#include <cstdint>
#include <cstring>

#include "text/Utf8.h"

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

// Line by line: UTF-8 where the whole line is, else ISO-8859-1, which maps
// every byte to the code point of the same value. A server that sends one
// name in a Latin code page inside an otherwise UTF-8 answer garbles that
// line alone, not every other line of the answer.
void DecodeLine(const char* data, size_t length, WideAppender& out)
{
    const bool utf8 = IsValidUtf8(data, length);
    for (size_t i = 0; i < length;)
    {
        bool truncated;
        const size_t n = utf8 ? WellFormedUtf8Length(data + i, length - i, truncated) : 1;
        out.Add(n == 1 ? static_cast<unsigned char>(data[i]) : DecodeUtf8Character(data + i, n));
        i += n;
    }
}

wxString DecodeBytes(const char* data, size_t length)
{
    wxString text;
    // At most one character per byte; exact for ISO-8859-1 and for ASCII.
    text.reserve(length);
    {
        WideAppender out(text); // flushes the last characters when the block ends
        const char* const end = data + length;
        for (const char* line = data; line < end;)
        {
            // A line feed is ASCII in both readings: it may end either.
            const void* feed = std::memchr(line, '\n', static_cast<size_t>(end - line));
            const char* next = feed ? static_cast<const char*>(feed) + 1 : end;
            DecodeLine(line, static_cast<size_t>(next - line), out);
            line = next;
        }
    }
    return text;
}
const char UTF8_MARK[] = "\xEF\xBB\xBF";
const char UTF16LE_MARK[] = "\xFF\xFE";
const char UTF16BE_MARK[] = "\xFE\xFF";
const uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-16 in the given byte order. A surrogate without its partner and an odd
// last byte cannot be read as text and become U+FFFD.
wxString DecodeUtf16(const char* data, size_t length, bool bigEndian)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const auto unitAt = [&](size_t i) -> uint32_t
    { return bigEndian ? bytes[i] << 8 | bytes[i + 1] : bytes[i + 1] << 8 | bytes[i]; };
    wxString text;
    text.reserve(length / 2 + 1);
    {
        WideAppender out(text); // flushes the last characters when the block ends
        size_t i = 0;
        for (; i + 1 < length; i += 2)
        {
            const uint32_t unit = unitAt(i);
            if (IsHighSurrogate(unit) && i + 3 < length && IsLowSurrogate(unitAt(i + 2)))
            {
                out.Add(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
                i += 2;
            }
            else
                out.Add(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? REPLACEMENT_CHARACTER
                                                                      : unit);
        }
        if (i < length)
            out.Add(REPLACEMENT_CHARACTER);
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
    // Windows editors mark their "UTF-8" with EF BB BF and their "Unicode"
    // with FF FE (or FE FF) in front; the mark is no part of the text.
    if (bytes.compare(0, 3, UTF8_MARK) == 0)
        return DecodeBytes(bytes.data() + 3, bytes.size() - 3);
    if (bytes.compare(0, 2, UTF16LE_MARK) == 0)
        return DecodeUtf16(bytes.data() + 2, bytes.size() - 2, false);
    if (bytes.compare(0, 2, UTF16BE_MARK) == 0)
        return DecodeUtf16(bytes.data() + 2, bytes.size() - 2, true);
    // Text editors save UTF-8 today, but older ones a Latin code page: the
    // same fallback as the wire keeps every byte of either.
    return DecodeBytes(bytes.data(), bytes.size());
}
