// Rust servers over their legacy RCON (started with "+rcon.web 0").
#include "games/Games.h"
#include "games/ListReading.h"
#include "wire/RConGameFacts.h"

namespace
{
// A row of "status":
// 76561198000000001 "Alice" 35   463s      203.0.113.5:56814        0.0       0
// The Steam id opens the row and the name runs from the first double quote
// through the last: nothing after the name holds a quote, so a name that
// holds quotes or another player's id stays inside it.
void ReadRow(TextView row, StatusAnswer& answer)
{
    const size_t blank = row.find_first_of(L" \t");
    const TextView id = row.substr(0, blank);
    if (blank == TextView::npos || !IsDigits(id))
        return;
    const size_t open = row.find_first_not_of(L" \t", blank);
    const size_t close = row.rfind(L'"');
    if (open == TextView::npos || row[open] != L'"' || close == open)
        return;
    const TextView name = row.substr(open + 1, close - open - 1);
    PlayerEntry& entry = answer.players.emplace_back(IdEntry(id, name));
    entry.name = ToText(name);
}

// The fact lines as Source servers print them ("hostname: ", "map     : ",
// "players : 2 (100 max) (0 queued) (0 joining)"), then the table.
StatusAnswer ReadStatus(const wxString& text)
{
    const StatusAnswer facts = ReadStatusAnswer(text);
    StatusAnswer answer = UnknownFacts();
    if (!facts.hostnameLine.empty())
        answer.hostnameLine = facts.hostnameLine;
    if (!facts.mapLine.empty())
        answer.mapLine = facts.mapLine;
    if (!facts.playersLine.empty())
        answer.playersLine = facts.playersLine;
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    for (TextView line; lines.Next(line);)
        ReadRow(line, answer);
    return answer;
}
} // namespace

const ConsoleKind& RustKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "rust";
        kind.title = "Rust";
        RConDialect rcon;
        // Rust echoes an empty packet once, and ends every answer with an
        // empty packet of id -1 itself.
        rcon.endMarker = false;
        rcon.refusedIdEndsAnswer = true;
        rcon.linePerPacket = true;
        // Text is one byte a character until the client asks for UTF-8.
        rcon.utf8SwitchType = RUST_UTF8_SWITCH_TYPE;
        kind.dialect = rcon;
        kind.words = StatusWords::RCon;
        kind.listCommand = "status";
        kind.readList = ReadStatus;
        kind.kick = {"kick ", "{id} {reason}", KICK_REASON};
        // banid records the name and the reason beside the id; the id alone
        // decides whom the ban hits.
        kind.ban = {"banid ", "{id} {recorded name} {quoted reason}", BAN_REASON};
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        kind.refusalNote = "Rust bans this address for 60 seconds.";
        return kind;
    }();
    return kind;
}
