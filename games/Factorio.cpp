// Factorio servers over RCON.
#include "games/Games.h"
#include "games/ListReading.h"

namespace
{
// "Online players (2):", then rows "  Alice (online)".
const TextView HEADER_START = L"Online players (";
const TextView HEADER_END = L"):";
const TextView ROW_START = L"  ";
const TextView ROW_END = L" (online)";
// Factorio sends every answer as one packet, of any length: over 64 KiB seen.
constexpr int32_t MOST_ANSWER_BYTES = 16 * 1024 * 1024;

StatusAnswer ReadOnlinePlayers(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    StatusAnswer answer = UnknownFacts();
    bool listed = false;
    for (TextView line; lines.Next(line);)
    {
        if (!listed && StartsWith(line, HEADER_START))
        {
            const TextView rest = line.substr(HEADER_START.size());
            const size_t end = rest.find(HEADER_END);
            listed = end != TextView::npos && IsDigits(rest.substr(0, end));
            if (listed)
                answer.playersLine = PlayersLabel(rest.substr(0, end));
        }
        // Only the indent the server writes is taken off: a name that starts
        // with a blank keeps it, and is then refused as an argument.
        else if (listed && StartsWith(line, ROW_START) && EndsWith(line, ROW_END) &&
                 line.size() > ROW_START.size() + ROW_END.size())
            answer.players.push_back(NameEntry(
                line.substr(ROW_START.size(), line.size() - ROW_START.size() - ROW_END.size())));
    }
    return answer;
}
} // namespace

const ConsoleKind& FactorioKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "factorio";
        kind.title = "Factorio";
        RConDialect rcon;
        // The server does not take the empty end-marker packet; its answer is
        // one packet, so the packet itself ends it.
        rcon.endMarker = false;
        rcon.answerIsOnePacket = true;
        rcon.maxAnswerBody = MOST_ANSWER_BYTES;
        kind.dialect = rcon;
        kind.words = StatusWords::RCon;
        kind.listCommand = "/players online";
        kind.readList = ReadOnlinePlayers;
        // Players are named by name; the commands are typed with their slash.
        kind.kick = {"/kick ", "{id} {reason}", KICK_REASON};
        kind.ban = {"/ban ", "{id} {reason}", BAN_REASON};
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        return kind;
    }();
    return kind;
}
