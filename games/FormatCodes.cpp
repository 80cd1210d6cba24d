#include "games/FormatCodes.h"

#include <string>
#include <string_view>

namespace
{
using Text = std::wstring_view;

constexpr wchar_t SECTION_SIGN = L'\u00A7';
// §x and six §h pairs.
constexpr size_t HEX_COLOUR_LENGTH = 14;
const Text RICH_COLOR_OPEN = L"<RichColor";
const Text RICH_COLOR_CLOSE = L"</>";

bool IsHexDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsSectionCode(wchar_t c)
{
    return IsHexDigit(c) || (c >= L'k' && c <= L'o') || (c >= L'K' && c <= L'O') || c == L'r' ||
           c == L'R';
}

bool IsHexColourAt(Text text, size_t at)
{
    if (text.size() - at < HEX_COLOUR_LENGTH || (text[at + 1] != L'x' && text[at + 1] != L'X'))
        return false;
    for (size_t pair = at + 2; pair < at + HEX_COLOUR_LENGTH; pair += 2)
        if (text[pair] != SECTION_SIGN || !IsHexDigit(text[pair + 1]))
            return false;
    return true;
}

// How many characters of format code start at `at`: 0 for none.
size_t SectionCodeLength(Text text, size_t at)
{
    if (text[at] != SECTION_SIGN || at + 1 >= text.size())
        return 0;
    if (IsHexColourAt(text, at))
        return HEX_COLOUR_LENGTH;
    return IsSectionCode(text[at + 1]) ? 2 : 0;
}

// The end of a RichColor tag that opens at `at`, or where looking for it
// stopped (a line feed or the end) with `closed` false. Whatever lies before
// that stop holds no closed tag either, so the caller copies it and goes on
// from there: every character is looked at a bounded number of times.
size_t RichColorTagEnd(Text text, size_t at, bool& closed)
{
    const size_t stop = text.find_first_of(L">\n", at);
    closed = stop != Text::npos && text[stop] == L'>';
    return stop == Text::npos ? text.size() : stop + (closed ? 1 : 0);
}

bool OpensRichColorTag(Text text, size_t at)
{
    if (text.compare(at, RICH_COLOR_OPEN.size(), RICH_COLOR_OPEN) != 0)
        return false;
    const size_t next = at + RICH_COLOR_OPEN.size();
    return next < text.size() && (text[next] == L' ' || text[next] == L'>');
}
} // namespace

wxString WithoutSectionCodes(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    if (wide.find(SECTION_SIGN) == std::wstring::npos)
        return text;
    std::wstring kept;
    kept.reserve(wide.size());
    for (size_t at = 0; at < wide.size();)
    {
        const size_t code = SectionCodeLength(wide, at);
        if (code > 0)
            at += code;
        else
            kept += wide[at++];
    }
    return wxString(kept);
}

wxString WithoutRichColorTags(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    if (wide.find(L'<') == std::wstring::npos)
        return text;
    const Text all(wide);
    std::wstring kept;
    kept.reserve(wide.size());
    for (size_t at = 0; at < all.size();)
    {
        if (all.compare(at, RICH_COLOR_CLOSE.size(), RICH_COLOR_CLOSE) == 0)
        {
            at += RICH_COLOR_CLOSE.size();
            continue;
        }
        if (!OpensRichColorTag(all, at))
        {
            kept += all[at++];
            continue;
        }
        bool closed = false;
        const size_t end = RichColorTagEnd(all, at, closed);
        if (!closed)
            kept.append(all.substr(at, end - at));
        at = end;
    }
    return wxString(kept);
}
