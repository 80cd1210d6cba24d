// Project Zomboid servers over RCON.
#include "games/Games.h"
#include "games/ListReading.h"

namespace
{
// "Players connected (2):" and a row "-Alice" for each player.
const TextView HEADER_START = L"Players connected (";
const TextView HEADER_END = L"):";
const TextView ROW_START = L"-";

StatusAnswer ReadPlayers(const wxString& text)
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
        else if (listed && StartsWith(line, ROW_START) && line.size() > ROW_START.size())
            answer.players.push_back(NameEntry(line.substr(ROW_START.size())));
    }
    return answer;
}
} // namespace

const ConsoleKind& ZomboidKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "zomboid";
        kind.title = "Project Zomboid";
        RConDialect rcon;
        // Its second reply to a marker is a plain empty packet, not Squad's
        // malformed one.
        rcon.markerTailAfterEmptyReply = false;
        kind.dialect = rcon;
        kind.words = StatusWords::RCon;
        kind.listCommand = "players";
        kind.readList = ReadPlayers;
        // Players are named by name, in double quotes.
        kind.kick = {"kickuser ", "{quoted id}"};
        kind.ban = {"banuser ", "{quoted id}"};
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        return kind;
    }();
    return kind;
}
