#include "console/StatusAnswer.h"

#include <string>
#include <string_view>
#include <utility>

namespace
{
const std::wstring_view HOSTNAME_KEY = L"hostname: ";
const std::wstring_view MAP_KEY = L"map     : ";
const std::wstring_view PLAYERS_KEY = L"players : ";
const std::wstring_view PLAYER_HEADER =
    L"# userid name uniqueid connected ping loss state rate adr";
const std::wstring_view END_MARKER = L"#end";
const std::wstring_view STEAM_PREFIX = L"STEAM_";
constexpr size_t NONE = std::wstring_view::npos;

wxString ToText(std::wstring_view part)
{
    return wxString(part.data(), part.size());
}
} // namespace

const wxString STATUS_END_MARKER = ToText(END_MARKER);

namespace
{
// The answer is read front to back; `rest` is the offset where the unread part
// begins. Every search is bounded by the line it belongs to, so a long answer
// is read in time linear in its length.
class StatusReader
{
public:
    explicit StatusReader(std::wstring_view text) : m_text(text), m_lastEnd(text.rfind(END_MARKER))
    {
    }

    // The line that begins with `key`, key included; the unread part then
    // starts at that line's line feed. Empty, and nothing consumed, without it.
    wxString TakeKeyLine(std::wstring_view key)
    {
        const size_t start = m_text.find(key, m_rest);
        if (start == NONE)
            return wxString();
        m_rest = LineEnd(start);
        return ToText(m_text.substr(start, m_rest - start));
    }

    // A row is read only while the end marker still lies ahead; since the
    // unread part is always a suffix, the last marker's offset tells that.
    bool MoreRows() const
    {
        return m_text.compare(m_rest, END_MARKER.size(), END_MARKER) != 0 && m_lastEnd != NONE &&
               m_lastEnd >= m_rest;
    }

    std::wstring_view TakeRow()
    {
        const size_t end = LineEnd(m_rest);
        const std::wstring_view row = m_text.substr(m_rest, end - m_rest);
        m_rest = end < m_text.size() ? end + 1 : end;
        return row;
    }

private:
    size_t LineEnd(size_t from) const
    {
        const size_t end = m_text.find(L'\n', from);
        return end == NONE ? m_text.size() : end;
    }

    std::wstring_view m_text;
    size_t m_lastEnd;
    size_t m_rest = 0;
};

// From the first double quote through the next one; a lone quote stands for itself.
std::wstring_view QuotedName(std::wstring_view row)
{
    const size_t open = row.find(L'"');
    if (open == NONE)
        return {};
    const size_t close = row.find(L'"', open + 1);
    return close == NONE ? row.substr(open, 1) : row.substr(open, close - open + 1);
}

// From the first "STEAM_" up to the next space. The search covers the whole
// row, so a name holding "STEAM_" puts the id's start inside the name, as
// the console has always read it.
std::wstring_view SteamId(std::wstring_view row)
{
    const size_t start = row.find(STEAM_PREFIX);
    if (start == NONE)
        return {};
    const size_t space = row.find(L' ', start);
    return row.substr(start, space == NONE ? NONE : space - start);
}

// Calls `visit` with the id and the name of every row that has a Steam id.
template <typename Visit> void ForEachPlayer(StatusReader& reader, Visit visit)
{
    while (reader.MoreRows())
    {
        const std::wstring_view row = reader.TakeRow();
        const std::wstring_view id = SteamId(row);
        if (!id.empty())
            visit(id, QuotedName(row));
    }
}

// Id, space, name, written in place rather than copied in.
void AppendPlayerEntry(std::vector<wxString>& entries, std::wstring_view id, std::wstring_view name)
{
    wxString& entry = entries.emplace_back();
    entry.reserve(id.size() + 1 + name.size());
    entry.append(id.data(), id.size()).append(1, ' ').append(name.data(), name.size());
}
} // namespace

StatusAnswer ReadStatusAnswer(const wxString& text)
{
    // A reference: with wide-character strings this is the string's own storage,
    // not a copy of a possibly very long answer.
    const std::wstring& wide = text.ToStdWstring();
    StatusReader reader(wide);
    StatusAnswer answer;
    answer.hostnameLine = reader.TakeKeyLine(HOSTNAME_KEY);
    answer.mapLine = reader.TakeKeyLine(MAP_KEY);
    answer.playersLine = reader.TakeKeyLine(PLAYERS_KEY);
    reader.TakeKeyLine(PLAYER_HEADER);
    // The rows are cut first and the entries made afterwards in a list of the
    // right size: a growing list would copy, not move, every string it holds.
    std::vector<std::pair<std::wstring_view, std::wstring_view>> players;
    ForEachPlayer(reader, [&players](std::wstring_view id, std::wstring_view name)
                  { players.emplace_back(id, name); });
    answer.playerEntries.reserve(players.size());
    for (const auto& [id, name] : players)
        AppendPlayerEntry(answer.playerEntries, id, name);
    return answer;
}

bool AppendAndFindStatusEnd(wxString& buffer, const wxString& text)
{
    // A marker split between chunks starts at most three characters back.
    const size_t backTrack = STATUS_END_MARKER.length() - 1;
    const size_t from = buffer.length() > backTrack ? buffer.length() - backTrack : 0;
    buffer += text;
    return buffer.find(STATUS_END_MARKER, from) != wxString::npos;
}

wxString PlayerEntryId(const wxString& entry)
{
    return entry.BeforeFirst(' ');
}
