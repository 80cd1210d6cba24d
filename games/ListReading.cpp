/*
 * Splits answers into lines and provides the small text tests, labels and player entries that the
 * game readers build a StatusAnswer from.
 */
#include "games/ListReading.h"

#include <algorithm>
#include <string>

bool AnswerLines::Next(TextView& line)
{
    // Once m_at is past the last line end, no more lines come: "a\n" gives only "a", with no empty
    // line after it, while "a\n\nb" gives an empty middle line.
    if (m_at >= m_text.size())
        return false;
    size_t end = m_text.find(L'\n', m_at);
    if (end == TextView::npos)
        end = m_text.size();
    line = m_text.substr(m_at, end - m_at);
    // One trailing carriage return is dropped, so "\r\n" line ends read like "\n".
    if (!line.empty() && line.back() == L'\r')
        line.remove_suffix(1);
    m_at = end + 1;
    return true;
}

bool StartsWith(TextView text, TextView prefix)
{
    // substr clamps a count past the end, so a prefix longer than the text just compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(TextView text, TextView suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsDigits(TextView text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

TextView TrimBlanks(TextView text)
{
    const size_t start = text.find_first_not_of(L" \t");
    if (start == TextView::npos)
        return TextView();
    // find_last_not_of cannot fail here, since start already found a non-blank character.
    return text.substr(start, text.find_last_not_of(L" \t") + 1 - start);
}

wxString ToText(TextView text)
{
    return wxString(text.data(), text.size());
}

StatusAnswer UnknownFacts()
{
    StatusAnswer answer;
    answer.hostnameLine = "hostname: ?";
    answer.mapLine = "map: ?";
    answer.playersLine = "players: ?";
    return answer;
}

wxString PlayersLabel(TextView printed)
{
    return "players: " + ToText(printed);
}

wxString PlayersLabel(size_t counted)
{
    return "players: " + wxString(std::to_wstring(counted));
}

PlayerEntry IdEntry(TextView id, TextView name)
{
    PlayerEntry entry;
    entry.id = ToText(id);
    entry.shown = entry.id + " \"" + ToText(name) + "\"";
    return entry;
}

PlayerEntry NameEntry(TextView name)
{
    PlayerEntry entry;
    entry.id = ToText(name);
    entry.shown = entry.id;
    return entry;
}
