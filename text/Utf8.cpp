/*
 * UTF-8 rules as byte checks. Utf8LengthFromLead sizes a character from its first byte.
 * WellFormedUtf8Length checks the following bytes against ranges, and IsValidUtf8 and
 * IncompleteUtf8Tail walk data through it. DecodeUtf8Character trusts a length already checked.
 */
#include "text/Utf8.h"

size_t Utf8LengthFromLead(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

size_t WellFormedUtf8Length(const char* data, size_t available, bool& truncated)
{
    truncated = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const unsigned char lead = bytes[0];
    const size_t need = Utf8LengthFromLead(lead);
    // A bad lead returns 0 with truncated false, since no later byte can make it a character.
    if (need <= 1)
        return need;
    // The second byte's range also rules out overlong forms (after 0xE0 and
    // 0xF0), surrogates (after 0xED) and code points above U+10FFFF (after 0xF4).
    unsigned char low = 0x80, high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    for (size_t i = 1; i < need; ++i)
    {
        // Reached only when every byte so far fit. For example, E2 82 with two bytes available is
        // truncated rather than invalid.
        if (i >= available)
        {
            truncated = true;
            return 0;
        }
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (bytes[i] < lo || bytes[i] > hi)
            return 0;
    }
    return need;
}

bool IsValidUtf8(const char* data, size_t length)
{
    for (size_t i = 0; i < length;)
    {
        bool truncated;
        const size_t n = WellFormedUtf8Length(data + i, length - i, truncated);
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
        WellFormedUtf8Length(data + start, back, truncated);
        // Only the nearest non-continuation byte is judged. For example, a tail E2 82 skips 82 and
        // finds E2 needing three bytes, giving 2.
        return truncated ? back : 0;
    }
    return 0;
}

uint32_t DecodeUtf8Character(const char* data, size_t length)
{
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // leadMask is indexed by length 1 to 4. For example, C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
    uint32_t codePoint = bytes[0] & leadMask[length];
    for (size_t i = 1; i < length; ++i)
        codePoint = codePoint << 6 | (bytes[i] & 0x3F);
    return codePoint;
}
