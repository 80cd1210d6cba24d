/*
 * Shapes text for the answers pane: long lines get breaks, old text is picked out for removal once
 * the pane passes a bound, and searches wrap round to the start. BreakLongLines carries a column
 * count from call to call, so a line that arrives in several chunks is measured as one.
 */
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

const wxString EARLIER_LINES_REMOVED = wxString::FromUTF8("\xE2\x80\xA6 earlier lines removed\n");

PaneTrim TrimToBound(const wxString& text, size_t bound)
{
    PaneTrim trim;
    if (text.length() <= bound)
        return trim;
    // An existing note stays at the front and is not added again; only the span from `from` to
    // `to` is removed.
    const bool hasNote = text.StartsWith(EARLIER_LINES_REMOVED);
    trim.from = hasNote ? EARLIER_LINES_REMOVED.length() : 0;
    trim.addNote = !hasNote;
    // With bound 1000, about the last 750 characters are kept, cut back to a line start.
    const size_t keep = bound / 4 * 3;
    const size_t start = text.length() - keep;
    // Whole lines only: the cut goes after the line end at or after `start`.
    // Lines are broken long before the bound, so there is always one.
    const size_t lineEnd = text.find('\n', start > 0 ? start - 1 : 0);
    trim.to = lineEnd == wxString::npos ? text.length() : lineEnd + 1;
    if (trim.to < trim.from)
        trim.to = trim.from;
    return trim;
}

size_t FindWrapping(const wxString& text, const wxString& what, size_t start, bool matchCase,
                    bool& wrapped)
{
    wrapped = false;
    if (what.empty() || what.length() > text.length())
        return wxString::npos;
    // Case is ignored by searching lowered copies of both texts.
    const wxString haystack = matchCase ? text : text.Lower();
    const wxString needle = matchCase ? what : what.Lower();
    const size_t from = start <= haystack.length() ? start : haystack.length();
    size_t found = haystack.find(needle, from);
    // The search restarts from the beginning only when it began after position 0, and `wrapped` is
    // set only when that second search finds a match.
    if (found == wxString::npos && from > 0)
    {
        found = haystack.find(needle);
        wrapped = found != wxString::npos;
    }
    return found;
}
