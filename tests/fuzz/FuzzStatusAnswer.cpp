// ReadStatusAnswer on any text: every entry shows its id first and the id is a
// Steam id or a user id, every label starts with its fact word, and on small
// answers the result equals a slow reading that cuts the text into lines and
// follows the reading rules line by line. The same text collected chunk by
// chunk by GetStatus's wait is whole at the right chunk.
#include "tests/fuzz/FuzzCheck.h"

#include <wx/arrstr.h>

#include <algorithm>

#include "games/StatusAnswer.h"
#include "controller/StatusWait.h"
#include "text/TextCodec.h"

namespace
{
const wxString WORDS[] = {"hostname", "map", "players"};
const wxString HEADER = "# userid name uniqueid connected ping loss state rate adr";
constexpr size_t REFERENCE_LIMIT = 4096; // the slow reading is quadratic

bool AllDigits(const wxString& text)
{
    if (text.empty())
        return false;
    for (const wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsSteamId(const wxString& word)
{
    wxString rest;
    if (word.StartsWith("[U:1:", &rest))
        return rest.EndsWith("]") && AllDigits(rest.Left(rest.length() - 1));
    if (!word.StartsWith("STEAM_", &rest))
        return false;
    const wxArrayString parts = wxSplit(rest, ':', '\0');
    return parts.size() == 3 && AllDigits(parts[0]) && AllDigits(parts[1]) && AllDigits(parts[2]);
}

// "word", spaces, ": " at the line's start.
bool IsFactLine(const wxString& line, const wxString& word)
{
    wxString rest;
    if (!line.StartsWith(word, &rest))
        return false;
    while (rest.StartsWith(" "))
        rest.Remove(0, 1);
    return rest.StartsWith(": ");
}

wxArrayString Words(const wxString& text)
{
    wxString spaced = text;
    spaced.Replace("\t", " ");
    spaced.Replace("\r", " ");
    return wxSplit(spaced, ' ', '\0');
}

wxString FirstWord(const wxString& text)
{
    for (const wxString& word : Words(text))
        if (!word.empty())
            return word;
    return wxString();
}

void AddEntry(StatusAnswer& answer, const wxString& id, const wxString& name)
{
    answer.players.push_back({id, id + " " + name, "", ""});
}

void ReadHashRow(const wxString& line, StatusAnswer& answer)
{
    const int close = line.Find('"', true);
    if (close == wxNOT_FOUND)
    {
        for (const wxString& word : Words(line))
            if (IsSteamId(word))
                return AddEntry(answer, word, wxString());
        return;
    }
    const wxString id = FirstWord(line.Mid(close + 1));
    const int open = line.Find('"');
    if (IsSteamId(id))
        AddEntry(answer, id, line.Mid(open, close - open + 1));
}

void ReadSource2Row(const wxString& line, StatusAnswer& answer)
{
    wxArrayString words;
    for (const wxString& word : Words(line))
        if (!word.empty())
            words.push_back(word);
    if (words.size() < 2 || !AllDigits(words[0]) ||
        words[1].find_first_of("0123456789") == wxString::npos ||
        words[1].find_first_not_of("0123456789:") != wxString::npos)
        return;
    // The id and the time hold no quote, so the name's opening one is the first.
    const int open = line.Find('\'');
    const int close = line.Find('\'', true);
    if (open != wxNOT_FOUND && close > open + 1)
        AddEntry(answer, words[0], line.Mid(open, close - open + 1));
}

wxString TrimSpaces(wxString text)
{
    while (text.StartsWith(" "))
        text.Remove(0, 1);
    while (text.EndsWith(" "))
        text.RemoveLast();
    return text;
}

// "loaded spawngroup(" ... "[" digits ":" name, up to "|" or "]".
wxString SpawnGroupMap(const wxArrayString& lines)
{
    for (const wxString& line : lines)
    {
        if (!line.StartsWith("loaded spawngroup(") || line.Find('[') == wxNOT_FOUND)
            continue;
        const wxString group = line.AfterFirst('[');
        if (group.Find(':') == wxNOT_FOUND || !AllDigits(group.BeforeFirst(':')))
            continue;
        const wxString rest = group.AfterFirst(':');
        const size_t end = rest.find_first_of("|]");
        const wxString name = end == wxString::npos ? wxString() : TrimSpaces(rest.Left(end));
        if (!name.empty())
            return name;
    }
    return wxString();
}

StatusAnswer SlowReading(const wxString& text)
{
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    StatusAnswer answer;
    size_t next = 0;
    wxString* labels[] = {&answer.hostnameLine, &answer.mapLine, &answer.playersLine};
    for (int i = 0; i < 3; ++i)
        for (size_t at = next; at < lines.size(); ++at)
            if (IsFactLine(lines[at], WORDS[i]))
            {
                *labels[i] = lines[at];
                next = at + 1;
                break;
            }
    if (answer.mapLine.empty())
    {
        const wxString map = SpawnGroupMap(lines);
        if (!map.empty())
            answer.mapLine = "map     : " + map;
    }
    for (size_t at = next; at < lines.size(); ++at)
        if (lines[at].Contains(HEADER))
        {
            next = at + 1;
            break;
        }
    bool source2 = false;
    for (size_t at = next; at < lines.size() && !lines[at].StartsWith("#end"); ++at)
    {
        if (lines[at].StartsWith("---------players--------"))
            source2 = true;
        else if (lines[at].StartsWith("#"))
            ReadHashRow(lines[at], answer);
        else if (source2)
            ReadSource2Row(lines[at], answer);
    }
    return answer;
}

// Whether `text` holds a line, ended by its line feed, that is "#end" alone
// (a carriage return before the line feed aside).
bool HoldsEndLine(const wxString& text)
{
    size_t start = 0;
    for (size_t end = text.find('\n'); end != wxString::npos; end = text.find('\n', start))
    {
        wxString line = text.substr(start, end - start);
        if (line.EndsWith("\r"))
            line.RemoveLast();
        if (line == "#end")
            return true;
        start = end + 1;
    }
    return false;
}

// Collected in small chunks by GetStatus's wait, the text is whole with the
// first chunk that completes its end line, however the line is split, and
// not before; what the wait collected is the text up to that chunk.
void CheckCollection(const wxString& text)
{
    StatusWait wait;
    wait.Arm({"#end", "", ListEndMiddle::Nothing});
    size_t fed = 0;
    bool whole = false;
    for (size_t step = 1; fed < text.length() && !whole; step = 1 + (step * 7 + fed) % 13)
    {
        whole = wait.Feed(text.Mid(fed, step));
        fed = std::min(text.length(), fed + step);
        FUZZ_CHECK(whole == HoldsEndLine(text.Left(fed)));
    }
    FUZZ_CHECK(wait.Finish() == text.Left(fed));
    FUZZ_CHECK(!wait.Feed(text));
}

void CheckLabel(const wxString& label, const wxString& word)
{
    FUZZ_CHECK(label.empty() || IsFactLine(label, word));
    FUZZ_CHECK(label.Find('\n') == wxNOT_FOUND);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = FromWireBytes(reinterpret_cast<const char*>(data), size);
    const StatusAnswer answer = ReadStatusAnswer(text);
    CheckLabel(answer.hostnameLine, WORDS[0]);
    CheckLabel(answer.mapLine, WORDS[1]);
    CheckLabel(answer.playersLine, WORDS[2]);
    for (const PlayerEntry& player : answer.players)
    {
        FUZZ_CHECK(IsSteamId(player.id) || AllDigits(player.id));
        FUZZ_CHECK(player.shown.StartsWith(player.id + " "));
    }
    if (text.length() <= REFERENCE_LIMIT)
    {
        CheckCollection(text);
        const StatusAnswer slow = SlowReading(text);
        FUZZ_CHECK(answer.hostnameLine == slow.hostnameLine);
        FUZZ_CHECK(answer.mapLine == slow.mapLine);
        FUZZ_CHECK(answer.playersLine == slow.playersLine);
        FUZZ_CHECK(answer.players == slow.players);
    }
    return 0;
}
