/*
 * Answers-pane text rules built on plain string scans. BreakLongLines and FindWrapping work on the
 * string directly. TrimToBound indexes the line starts and passes their lengths to LinesToDrop, so
 * the rule for how many lines go lives in one place for both the string and the line-by-line pane.
 */
#include "text/PaneText.h"

#include <vector>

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
        // probe follows the same column count as the copying loop below, so the two loops agree on
        // whether a break is needed.
        probe = IsLineEnd(*it) ? 0 : probe + 1;
        needsBreak = probe > MAX_SHOWN_LINE;
    }
    if (!needsBreak)
    {
        column = probe;
        return text;
    }

    wxString shown;
    // Room for one inserted line feed per MAX_SHOWN_LINE characters, plus one for a column already
    // carried in.
    shown.reserve(text.length() + text.length() / MAX_SHOWN_LINE + 1);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        if (IsLineEnd(*it))
            column = 0;
        else if (++column > MAX_SHOWN_LINE)
        {
            shown += '\n';
            // The character appended after the inserted feed is the new line's first, hence 1. For
            // example, column 1024 and one more character gives 1025, a feed, then column 1.
            column = 1;
        }
        shown += *it;
    }
    return shown;
}

const wxString EARLIER_LINES_REMOVED = wxString::FromUTF8("\xE2\x80\xA6 earlier lines removed\n");

size_t LinesToDrop(size_t total, size_t bound, size_t lineCount, size_t kept,
                   const std::function<size_t(size_t)>& lineLength)
{
    if (total <= bound)
        return 0;
    // What is kept at the top stays beside the three quarters of newest text.
    size_t keptLength = 0;
    for (size_t i = 0; i < kept && i < lineCount; ++i)
        keptLength += lineLength(i);
    // For example, bound 100, no note and total 120 give keep 75 and excess 45, so lines go until
    // at least 45 characters are dropped.
    const size_t keep = bound / 4 * 3 + keptLength;
    const size_t excess = total > keep ? total - keep : 0;
    size_t dropped = 0;
    size_t lines = 0;
    // Whole lines only, so the last one may take the text below keep. The loop also stops when
    // every line after the note is gone.
    while (kept + lines < lineCount && dropped < excess)
        dropped += lineLength(kept + lines++);
    return lines;
}

PaneTrim TrimToBound(const wxString& text, size_t bound)
{
    PaneTrim trim;
    if (text.length() <= bound)
        return trim;
    std::vector<size_t> lineStarts = {0};
    // A final line feed starts no new entry, so each start in lineStarts has at least one
    // character after it.
    for (size_t end = text.find('\n'); end != wxString::npos && end + 1 < text.length();
         end = text.find('\n', end + 1))
        lineStarts.push_back(end + 1);
    const auto lineLength = [&](size_t i)
    { return (i + 1 < lineStarts.size() ? lineStarts[i + 1] : text.length()) - lineStarts[i]; };
    // The note is a line of its own, kept at the top.
    const bool hasNote = text.StartsWith(EARLIER_LINES_REMOVED);
    const size_t kept = hasNote ? 1 : 0;
    const size_t lines = LinesToDrop(text.length(), bound, lineStarts.size(), kept, lineLength);
    trim.from = lineStarts[kept];
    // `to` is the start of the first line left; when all lines after the note go, the cut runs to
    // the end.
    trim.to = kept + lines < lineStarts.size() ? lineStarts[kept + lines] : text.length();
    trim.addNote = !hasNote;
    return trim;
}

size_t FindWrapping(const wxString& text, const wxString& what, size_t start, bool matchCase,
                    bool& wrapped)
{
    wrapped = false;
    if (what.empty() || what.length() > text.length())
        return wxString::npos;
    const wxString haystack = matchCase ? text : text.Lower();
    const wxString needle = matchCase ? what : what.Lower();
    // A start past the end is clamped, so the first search finds nothing and the wrap below
    // searches from 0.
    const size_t from = start <= haystack.length() ? start : haystack.length();
    size_t found = haystack.find(needle, from);
    // From 0 the whole text was already searched, so no second pass is made and `wrapped` stays
    // false.
    if (found == wxString::npos && from > 0)
    {
        found = haystack.find(needle);
        wrapped = found != wxString::npos;
    }
    return found;
}
