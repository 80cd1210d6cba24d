// Project Zomboid servers over RCON.
#include "games/CommandArguments.h"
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

// Players are named by name, in double quotes.
bool PrepareKick(const PlayerEntry& player, CommandLine& line)
{
    if (!CanStandAsArgument(player.id, ArgumentForm::Quoted))
        return false;
    line = {"kickuser ", "\"" + player.id + "\""};
    return true;
}

bool PrepareBan(const PlayerEntry& player, CommandLine& line)
{
    if (!CanStandAsArgument(player.id, ArgumentForm::Quoted))
        return false;
    line = {"banuser ", "\"" + player.id + "\""};
    return true;
}
} // namespace

const ConsoleKind& ZomboidKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "zomboid";
        kind.title = "Project Zomboid";
        kind.transport = Transport::RConPackets;
        // Its second reply to a marker is a plain empty packet, not Squad's
        // malformed one.
        kind.rcon.markerTailAfterEmptyReply = false;
        kind.listCommand = "players";
        kind.readList = ReadPlayers;
        kind.prepareKick = PrepareKick;
        kind.prepareBan = PrepareBan;
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        return kind;
    }();
    return kind;
}
