#include "net/TextCodec.h"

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

wxString FromWireBytes(const char* data, size_t length)
{
    if (length == 0)
        return wxString();
    if (IsValidUtf8(data, length))
        return wxString::FromUTF8(data, length);
    // ISO-8859-1 maps every byte to the code point of the same value.
    wxString text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i)
        // From a code point, not a char: wxUniChar would take a char through the locale.
        text += wxUniChar(static_cast<unsigned int>(static_cast<unsigned char>(data[i])));
    return text;
}
