#include "console/AnswerPane.h"

namespace
{
bool IsLineEnd(wxUniChar c)
{
    return c == '\n' || c == '\r';
}
} // namespace

wxString BreakLongLines(const wxString& text, size_t& column)
{
    // Most text needs no break: find that out without building a copy.
    size_t probe = column;
    bool needsBreak = false;
    for (wxString::const_iterator it = text.begin(); it != text.end() && !needsBreak; ++it)
    {
        probe = IsLineEnd(*it) ? 0 : probe + 1;
        needsBreak = probe > MAX_SHOWN_LINE;
    }
    if (!needsBreak)
    {
        column = probe;
        return text;
    }

    wxString shown;
    shown.reserve(text.length() + text.length() / MAX_SHOWN_LINE + 1);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        if (IsLineEnd(*it))
            column = 0;
        else if (++column > MAX_SHOWN_LINE)
        {
            shown += '\n';
            column = 1;
        }
        shown += *it;
    }
    return shown;
}
