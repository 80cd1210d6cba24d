#include "games/StatusAnswer.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace
{
using Text = std::wstring_view;
constexpr size_t NONE = Text::npos;

// A fact line is its word, any run of spaces, a colon and a space: servers pad
// the words differently ("hostname: ", "players : ", "players  : ").
const Text HOSTNAME_WORD = L"hostname";
const Text MAP_WORD = L"map";
const Text PLAYERS_WORD = L"players";
const Text FACT_COLON = L": ";
const Text PLAYER_HEADER = L"# userid name uniqueid connected ping loss state rate adr";
const Text END_MARKER = L"#end";
const Text SOURCE2_PLAYERS = L"---------players--------";
const Text SPAWN_GROUP = L"loaded spawngroup(";
const Text MAP_LABEL = L"map     : ";
const Text STEAM_PREFIX = L"STEAM_";
const Text STEAM3_PREFIX = L"[U:1:";
const Text STEAM3_SUFFIX = L"]";

wxString ToText(Text part)
{
    return wxString(part.data(), part.size());
}

bool StartsWith(Text text, Text prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool StartsLine(Text text, size_t at)
{
    return at == 0 || text[at - 1] == L'\n';
}

size_t LineEnd(Text text, size_t from)
{
    const size_t end = text.find(L'\n', from);
    return end == NONE ? text.size() : end;
}

bool IsSeparator(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r';
}

// The next word from `at` on; `at` then stands just after it.
Text NextWord(Text text, size_t& at)
{
    while (at < text.size() && IsSeparator(text[at]))
        ++at;
    const size_t start = at;
    while (at < text.size() && !IsSeparator(text[at]))
        ++at;
    return text.substr(start, at - start);
}

bool IsDigits(Text text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// "STEAM_X:Y:Z" or "[U:1:n]", all numbers decimal. Anything else a server puts
// in the column (BOT, STEAM_ID_PENDING, STEAM_ID_LAN) names no one player.
bool IsSteamId(Text word)
{
    if (StartsWith(word, STEAM3_PREFIX))
        return word.size() > STEAM3_PREFIX.size() + STEAM3_SUFFIX.size() &&
               word.substr(word.size() - STEAM3_SUFFIX.size()) == STEAM3_SUFFIX &&
               IsDigits(word.substr(STEAM3_PREFIX.size(),
                                    word.size() - STEAM3_PREFIX.size() - STEAM3_SUFFIX.size()));
    if (!StartsWith(word, STEAM_PREFIX))
        return false;
    Text rest = word.substr(STEAM_PREFIX.size());
    for (int part = 0; part < 2; ++part)
    {
        const size_t colon = rest.find(L':');
        if (colon == NONE || !IsDigits(rest.substr(0, colon)))
            return false;
        rest.remove_prefix(colon + 1);
    }
    return IsDigits(rest);
}

// A connected time such as "01:23" or "1:02:03"; Source 2 puts "BOT" there for
// bots and "[NoChan]" for a slot still connecting.
bool IsConnectedTime(Text word)
{
    return !word.empty() && word.find_first_not_of(L"0123456789:") == NONE &&
           word.find_first_of(L"0123456789") != NONE;
}

struct PlayerParts
{
    Text id;
    Text name; // with its quotes
};

// In a "#" row the name runs from the first double quote through the last one,
// and the unique id is the first word after it. Nothing after the name holds a
// quote, so a name cannot move the id, and one that imitates an id
// ("STEAM_1:1:99999 x") stays inside the name.
bool ReadHashRow(Text row, PlayerParts& parts)
{
    const size_t close = row.rfind(L'"');
    if (close == NONE)
    {
        // No name to keep apart: the first word that is a Steam id.
        size_t at = 0;
        for (Text word = NextWord(row, at); !word.empty(); word = NextWord(row, at))
            if (IsSteamId(word))
            {
                parts = {word, Text()};
                return true;
            }
        return false;
    }
    size_t at = close + 1;
    const Text id = NextWord(row, at);
    if (!IsSteamId(id))
        return false;
    const size_t open = row.find(L'"');
    parts = {id, row.substr(open, close - open + 1)};
    return true;
}

// A Source 2 row, "    2    01:23   12    0     active 786432 192.0.2.10:27005 'Name'":
// the user id first, the name in single quotes last (it may hold quotes too).
// Bots, connecting slots and rows without a name give no entry.
bool ReadSource2Row(Text row, PlayerParts& parts)
{
    size_t at = 0;
    const Text id = NextWord(row, at);
    const Text time = NextWord(row, at);
    if (!IsDigits(id) || !IsConnectedTime(time))
        return false;
    const size_t open = row.find(L'\'', at);
    const size_t close = row.rfind(L'\'');
    if (open == NONE || close <= open + 1)
        return false;
    parts = {id, row.substr(open, close - open + 1)};
    return true;
}

// Source 2 prints no map line; the map is the name of the spawn group loaded
// for it: "loaded spawngroup(  1)  : SV:  [1: de_dust2 | main lump | mapload]".
Text SpawnGroupMap(Text text)
{
    for (size_t at = text.find(SPAWN_GROUP); at != NONE; at = text.find(SPAWN_GROUP, at + 1))
    {
        if (!StartsLine(text, at))
            continue;
        const Text line = text.substr(at, LineEnd(text, at) - at);
        const size_t open = line.find(L'[');
        const size_t colon = open == NONE ? NONE : line.find(L':', open);
        if (colon == NONE || !IsDigits(line.substr(open + 1, colon - open - 1)))
            continue;
        const size_t start = line.find_first_not_of(L' ', colon + 1);
        const size_t end = line.find_first_of(L"|]", colon + 1);
        if (start == NONE || end == NONE || end <= start)
            continue;
        const Text name = line.substr(start, line.find_last_not_of(L' ', end - 1) + 1 - start);
        if (!name.empty())
            return name;
    }
    return Text();
}

// The answer is read front to back; `m_rest` is the offset where the unread
// part begins. Every search is bounded by the line it belongs to or runs once
// over the answer, so a long answer is read in time linear in its length.
class StatusReader
{
public:
    explicit StatusReader(Text text) : m_text(text) {}

    // The fact line of `word` from the unread part on, taken whole; the unread
    // part then starts at that line's line feed. Empty, and nothing consumed,
    // without one. Only a line's start counts, so a chat text in a log line
    // ("say \"map : x\"") is no fact.
    wxString TakeFactLine(Text word)
    {
        for (size_t at = m_text.find(word, m_rest); at != NONE; at = m_text.find(word, at + 1))
        {
            if (!StartsLine(m_text, at))
                continue;
            size_t colon = at + word.size();
            while (colon < m_text.size() && m_text[colon] == L' ')
                ++colon;
            if (m_text.compare(colon, FACT_COLON.size(), FACT_COLON) != 0)
                continue;
            m_rest = LineEnd(m_text, at);
            return ToText(m_text.substr(at, m_rest - at));
        }
        return wxString();
    }

    // Rows of the older shape follow this header; without it they are read
    // from where the fact lines ended.
    void SkipPast(Text header)
    {
        const size_t start = m_text.find(header, m_rest);
        if (start != NONE)
            m_rest = LineEnd(m_text, start);
    }

    // Calls `visit` with the parts of every player row up to the line that
    // begins with "#end", or to the end of the answer when there is none:
    // servers of the Orange Box branch end their rows with the answer itself.
    template <typename Visit> void ForEachPlayer(Visit visit)
    {
        bool inSource2Block = false;
        PlayerParts parts;
        while (m_rest < m_text.size())
        {
            const Text row = TakeRow();
            if (StartsWith(row, END_MARKER))
                break;
            if (StartsWith(row, SOURCE2_PLAYERS))
                inSource2Block = true;
            else if (StartsWith(row, L"#") ? ReadHashRow(row, parts)
                                           : inSource2Block && ReadSource2Row(row, parts))
                visit(parts);
        }
    }

private:
    Text TakeRow()
    {
        const size_t end = LineEnd(m_text, m_rest);
        const Text row = m_text.substr(m_rest, end - m_rest);
        m_rest = end < m_text.size() ? end + 1 : end;
        return row;
    }

    Text m_text;
    size_t m_rest = 0;
};

// Id, space, name, written in place rather than copied in.
void AppendPlayerEntry(std::vector<PlayerEntry>& entries, const PlayerParts& parts)
{
    PlayerEntry& entry = entries.emplace_back();
    entry.id.assign(parts.id.data(), parts.id.size());
    entry.shown.reserve(parts.id.size() + 1 + parts.name.size());
    entry.shown.append(parts.id.data(), parts.id.size())
        .append(1, ' ')
        .append(parts.name.data(), parts.name.size());
}
} // namespace

StatusAnswer ReadStatusAnswer(const wxString& text)
{
    // A reference: with wide-character strings this is the string's own storage,
    // not a copy of a possibly very long answer.
    const std::wstring& wide = text.ToStdWstring();
    StatusReader reader(wide);
    StatusAnswer answer;
    answer.hostnameLine = reader.TakeFactLine(HOSTNAME_WORD);
    answer.mapLine = reader.TakeFactLine(MAP_WORD);
    answer.playersLine = reader.TakeFactLine(PLAYERS_WORD);
    if (answer.mapLine.empty())
    {
        const Text map = SpawnGroupMap(wide);
        if (!map.empty())
            answer.mapLine = ToText(MAP_LABEL) + ToText(map);
    }
    reader.SkipPast(PLAYER_HEADER);
    // The rows are cut first and the entries made afterwards in a list of the
    // right size: a growing list would copy, not move, every string it holds.
    std::vector<PlayerParts> players;
    reader.ForEachPlayer([&players](const PlayerParts& parts) { players.push_back(parts); });
    answer.players.reserve(players.size());
    for (const PlayerParts& parts : players)
        AppendPlayerEntry(answer.players, parts);
    return answer;
}
