// Squad: ListPlayers with active and recently disconnected players, kicks by
// the small player ID, bans by Steam id. Its RCON hangs up on a wrong
// password without a word and answers an end marker with a malformed packet.

#include "tools/testserver/core/Format.h"
#include "tools/testserver/games/GameDescription.h"

namespace
{

Player SquadPlayer(int id, const std::string& name, int number, bool online = true)
{
    Player p;
    p.userId = id;
    p.name = name;
    p.uniqueId = Format("765611980%08d", 200 + number);
    p.otherId = Format("0002f1a3b4c5d6e7f8091a2b3c%06d", number);
    p.connectedSeconds = 170; // for the disconnected: since they left
    p.online = online;
    return p;
}

// The second player's name imitates the first one's Steam id as the list
// prints it; the disconnected Carl is listed but cannot be kicked.
std::vector<Player> Cast()
{
    return {SquadPlayer(0, "Alice", 1),
            SquadPlayer(1,
                        "steam: 765611980"
                        "00000201",
                        2),
            SquadPlayer(2, "Bob the Builder", 3), SquadPlayer(3, UTF8_PLAYER_NAME, 4),
            SquadPlayer(4, "Carl", 5, false)};
}

std::string OnlineIds(const Player& p)
{
    return "EOS: " + p.otherId + " steam: " + p.uniqueId;
}

std::string ListPlayers(const std::string&, GameState& state)
{
    std::string active = "----- Active Players -----\n";
    std::string gone = "----- Recently Disconnected Players [Max of 15] -----\n";
    int index = 0;
    for (const Player& p : state.players)
    {
        if (!p.online)
        {
            gone += Format("ID: %d | Online IDs: %s | Since Disconnect: %02dm.%02ds | Name: %s\n",
                           p.userId, OnlineIds(p).c_str(), p.connectedSeconds / 60,
                           p.connectedSeconds % 60, p.name.c_str());
            continue;
        }
        active += Format("ID: %d | Online IDs: %s | Name: %s | Team ID: %d | Squad ID: %d | "
                         "Is Leader: %s | Role: USA_Rifleman_01\n",
                         p.userId, OnlineIds(p).c_str(), p.name.c_str(), 1 + index % 2,
                         1 + index / 2, index < 2 ? "True" : "False");
        ++index;
    }
    return active + "\n" + gone;
}

// Chat and admin events reach the RCON client unasked, as packets of this type.
constexpr int32_t SQUAD_CHAT_TYPE = 1;

std::string ChatLine(const Player& speaker, const std::string& text)
{
    return "[ChatAll] [Online IDs:" + OnlineIds(speaker) + "] " + speaker.name + " : " + text;
}

std::string RemovedText(const char* verb, const Player& p)
{
    return Format("%s player %d. [Online IDs= %s] %s", verb, p.userId, OnlineIds(p).c_str(),
                  p.name.c_str());
}

std::string AdminKickById(const std::string& arguments, GameState& state)
{
    std::string id, reason;
    SplitCommand(arguments, id, reason);
    Player kicked;
    if (!IsDecimal(id) ||
        !state.Remove([&](const Player& p) { return std::to_string(p.userId) == id; },
                      LOG_PLAYER_KICKED, id, kicked))
        return "Could not find player with ID " + id + "\n";
    return RemovedText("Kicked", kicked) + "\n";
}

// AdminBan "<steamid>" "<length>" <reason>
std::string AdminBan(const std::string& arguments, GameState& state)
{
    std::string steamId, rest, length, reason;
    SplitQuoted(arguments, steamId, rest);
    SplitQuoted(rest, length, reason);
    Player banned;
    if (steamId.empty() || !state.Remove([&](const Player& p) { return p.uniqueId == steamId; },
                                         LOG_PLAYER_BANNED, steamId, banned))
        return "Could not find player with Steam ID " + steamId + "\n";
    return RemovedText("Banned", banned) + " for interval " + length + "\n";
}

} // namespace

const GameDescription& SquadGame()
{
    static const GameDescription game = []
    {
        GameDescription g;
        g.gameName = "squad";
        GameRules& r = g.rules;
        r.cast = Cast();
        r.generated = [](int number)
        { return SquadPlayer(number - 1, Format("Player %d", number), number); };
        r.map = "Narva_RAAS_v1";
        r.maxPlayers = 100;
        r.listCommand = "ListPlayers";
        r.commands = {
            {"ListPlayers", ListPlayers},
            {"AdminKickById", AdminKickById},
            {"AdminBan", AdminBan},
            {"AdminBroadcast",
             [](const std::string&, GameState&) { return std::string("Message broadcasted\n"); }},
            {"echo", [](const std::string& arguments, GameState&) { return arguments + "\n"; }}};
        r.unknown = [](const std::string&, GameState&) { return std::string("Unknown command\n"); };
        g.rcon.wrongPassword = WrongPassword::NoAnswerThenCloses;
        g.rcon.endMarker = EndMarker::Squad;
        g.rcon.unaskedType = SQUAD_CHAT_TYPE;
        g.rcon.chatLine = ChatLine;
        return g;
    }();
    return game;
}
