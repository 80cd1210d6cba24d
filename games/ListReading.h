#pragma once
// What the player-list readers of the games share: the lines and words of an
// answer, the label texts and the entries. Each reader looks at every
// character of a hostile answer a bounded number of times: no search starts
// over from the beginning, no recursion.

#include <wx/string.h>

#include <cstddef>
#include <string_view>

#include "games/StatusAnswer.h"

using TextView = std::wstring_view;

// The lines of an answer in order, each without its line end ("\n" or
// "\r\n").
class AnswerLines
{
public:
    explicit AnswerLines(TextView text) : m_text(text) {}
    bool Next(TextView& line);

private:
    TextView m_text;
    size_t m_at = 0;
};

bool StartsWith(TextView text, TextView prefix);
bool EndsWith(TextView text, TextView suffix);
bool IsDigits(TextView text);
// Without the spaces and tabs at either end.
TextView TrimBlanks(TextView text);
wxString ToText(TextView text);

// The three labels as shown when the game prints none of them.
StatusAnswer UnknownFacts();
// "players: " and the count as the game printed it, or as counted.
wxString PlayersLabel(TextView printed);
wxString PlayersLabel(size_t counted);

// An entry a kick names by an id of its own column: shown as the id, a blank
// and the name in double quotes, so that whatever the name holds stays
// visibly inside its quotes.
PlayerEntry IdEntry(TextView id, TextView name);
// An entry a kick names by the player's name.
PlayerEntry NameEntry(TextView name);
