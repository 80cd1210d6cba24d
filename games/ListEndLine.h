#pragma once
// The server's own line that ends a list answer a console streams. It is found
// only as a whole line, in its own shape: a player's name or a chat line that
// holds the same words is a row or a log line, never the end.

#include <wx/string.h>

enum class ListEndMiddle
{
    Nothing, // the line is the start and the end, and nothing else
    Digits,  // a count stands between them ("Total of 3 in the game")
    Anything // the console's own prefix, a clock or a channel, stands before the end
};

struct ListEndLine
{
    wxString start;
    wxString end;
    ListEndMiddle middle = ListEndMiddle::Nothing;

    // No end line: only a quiet second ends the answer.
    bool None() const { return start.empty() && end.empty(); }
    // Whether `line`, without its line end, is the end line.
    bool Ends(const wxString& line) const;
};
