/*
 * Tests a line against one end-line shape: the start and end must both match without overlapping,
 * and what lies between must fit the middle's kind.
 */
#include "games/ListEndLine.h"

namespace
{
bool AllDigits(const wxString& text)
{
    if (text.empty())
        return false;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        if (*it < '0' || *it > '9')
            return false;
    return true;
}
} // namespace

bool ListEndLine::Ends(const wxString& line) const
{
    // The length test keeps start and end from sharing characters: with start "ab" and end "bc",
    // the line "abc" is refused.
    if (None() || line.length() < start.length() + end.length() || !line.StartsWith(start) ||
        !line.EndsWith(end))
        return false;
    const wxString between =
        line.substr(start.length(), line.length() - start.length() - end.length());
    switch (middle)
    {
    case ListEndMiddle::Nothing:
        return between.empty();
    case ListEndMiddle::Digits:
        return AllDigits(between);
    case ListEndMiddle::Anything:
        break;
    }
    return true;
}
