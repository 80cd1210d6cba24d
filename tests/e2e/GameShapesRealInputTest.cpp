// Each game family prints its status answer in its own shape, and in each a
// player's name imitates another player's id: kick and ban, picked and sent
// with real keys, must reach the player picked.
#include <algorithm>
#include <map>

#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"
#include "tests/support/TestTables.h"

namespace
{
// A player removed by kickid or banid: the drop-down entry picked, the line
// the server received, and whom the server says it removed.
struct Removal
{
    std::string entry;
    std::string command; // "kickid " or "banid "
    std::string line;
    std::string id;
    int userId;
    std::string name;
};

struct ShapeCase
{
    const char* name;
    const char* game;
    bool rcon;
    std::string hostname;
    std::string map;
    std::string players;
    std::vector<std::string> entries; // the drop-down after the first F5
    std::string playersAfterKick;
    Removal kick; // the player whose name imitates an id
    Removal ban;  // picked after a fresh F5
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

const char* const UTF8_NAME = "Åsa хакер";
const std::string HOSTNAME = "hostname: Veltrane Test Server";
const std::string CS2_HOSTNAME = "hostname : Veltrane Test Server";
const std::string CS2_MAP = "map     : de_dust2";
const std::string CS2_PLAYERS =
    "players  : 4 humans, 1 bots (0 max) (not hibernating) (unreserved)";
const std::string CS2_PLAYERS_AFTER_KICK =
    "players  : 3 humans, 1 bots (0 max) (not hibernating) (unreserved)";
const std::vector<std::string> CS2_ENTRIES = {"2 'Mira'", "3 '2 STEAM_1:1:99999'",
                                              std::string("4 '") + UTF8_NAME + "'", "5 'O'Brien'"};
// Source 2 rows carry no Steam id: kick and ban name the user id.
const Removal CS2_KICK = {
    "3 '2 STEAM_1:1:99999'", "kickid ", "kickid 3 kicked by remote console", "3", 3,
    "2 STEAM_1:1:99999"};
const Removal CS2_BAN = {"5 'O'Brien'", "banid ", "banid 60 5", "5", 5, "O'Brien"};

// The servers' casts (tools/README.md): the bot is never listed, and the
// owner of the imitated id stays when the imitator goes.
const ShapeCase SHAPE_CASES[] = {
    {"CsGo",
     "csgo",
     true,
     HOSTNAME,
     "map     : de_dust2",
     "players : 4 humans, 1 bots (16/0 max) (not hibernating)",
     {"STEAM_1:1:99999 \"Mira\"", "STEAM_1:0:11111 \"STEAM_1:1:99999 x\"",
      std::string("STEAM_1:0:11112 \"") + UTF8_NAME + "\"", "STEAM_1:1:11113 \"Dr \"Q\" Who\""},
     "players : 3 humans, 1 bots (16/0 max) (not hibernating)",
     {"STEAM_1:0:11111 \"STEAM_1:1:99999 x\"", "kickid ",
      "kickid STEAM_1:0:11111 kicked by remote console", "STEAM_1:0:11111", 4, "STEAM_1:1:99999 x"},
     {"STEAM_1:1:11113 \"Dr \"Q\" Who\"", "banid ", "banid 60 STEAM_1:1:11113", "STEAM_1:1:11113",
      6, "Dr \"Q\" Who"}},
    // The same branch over netport: its answer collected up to "#end".
    {"L4d2Netport",
     "l4d2",
     false,
     HOSTNAME,
     "map     : c1m1_hotel",
     "players : 4 humans, 1 bots (16/0 max) (not hibernating)",
     {"STEAM_1:1:99999 \"Mira\"", "STEAM_1:0:31111 \"STEAM_1:1:99999 x\"",
      std::string("STEAM_1:0:31112 \"") + UTF8_NAME + "\"", "STEAM_1:1:31113 \"Dr \"Q\" Who\""},
     "players : 3 humans, 1 bots (16/0 max) (not hibernating)",
     {"STEAM_1:0:31111 \"STEAM_1:1:99999 x\"", "kickid ",
      "kickid STEAM_1:0:31111 kicked by remote console", "STEAM_1:0:31111", 3, "STEAM_1:1:99999 x"},
     {"STEAM_1:1:31113 \"Dr \"Q\" Who\"", "banid ", "banid 60 STEAM_1:1:31113", "STEAM_1:1:31113",
      5, "Dr \"Q\" Who"}},
    {"Tf2",
     "tf2",
     true,
     HOSTNAME,
     "map     : ctf_2fort at: 0 x, 0 y, 0 z",
     "players : 4 humans, 1 bots (16 max)",
     {"[U:1:7] \"zeta\"", "[U:1:1001] \"[U:1:7] fake\"",
      std::string("[U:1:1002] \"") + UTF8_NAME + "\"", "[U:1:1003] \"Dr \"Q\" Who\""},
     "players : 3 humans, 1 bots (16 max)",
     {"[U:1:1001] \"[U:1:7] fake\"", "kickid ", "kickid [U:1:1001] kicked by remote console",
      "[U:1:1001]", 4, "[U:1:7] fake"},
     {"[U:1:1003] \"Dr \"Q\" Who\"", "banid ", "banid 60 [U:1:1003]", "[U:1:1003]", 6,
      "Dr \"Q\" Who"}},
    {"GMod",
     "gmod",
     true,
     HOSTNAME,
     "map     : gm_construct at: 0 x, 0 y, 0 z",
     "players : 5 (16 max)",
     {"STEAM_0:1:99999 \"Mira\"", "STEAM_0:0:12345 \"STEAM_0:1:99999 x\"",
      std::string("STEAM_0:1:12346 \"") + UTF8_NAME + "\"", "STEAM_0:0:12347 \"Dr \"Q\" Who\""},
     "players : 4 (16 max)",
     {"STEAM_0:0:12345 \"STEAM_0:1:99999 x\"", "kickid ",
      "kickid STEAM_0:0:12345 kicked by remote console", "STEAM_0:0:12345", 4, "STEAM_0:1:99999 x"},
     {"STEAM_0:0:12347 \"Dr \"Q\" Who\"", "banid ", "banid 60 STEAM_0:0:12347", "STEAM_0:0:12347",
      6, "Dr \"Q\" Who"}},
    {"Cs2", "cs2", true, CS2_HOSTNAME, CS2_MAP, CS2_PLAYERS, CS2_ENTRIES, CS2_PLAYERS_AFTER_KICK,
     CS2_KICK, CS2_BAN},
    // Over netport the answer is collected up to its "#end".
    {"Cs2Netport", "cs2", false, CS2_HOSTNAME, CS2_MAP, CS2_PLAYERS, CS2_ENTRIES,
     CS2_PLAYERS_AFTER_KICK, CS2_KICK, CS2_BAN},
};

class GameShapes : public NativeProgramTest, public testing::WithParamInterface<ShapeCase>
{
protected:
    GameShapes() : NativeProgramTest({"--game", GetParam().game}) {}

    // `line` received once more. The rcon packets after the login are
    // numbered from 2, one per command sent; netport lines carry no number,
    // so a repeated line is told by how often it came.
    bool WaitForReceived(const std::string& line)
    {
        if (GetParam().rcon)
            return WaitForLogLine(LogLineForRConCommand(m_nextPacketId++, line));
        const std::string logged = LogLineForNetportCommand(line, "");
        const int times = ++m_netportLinesSent[line];
        return PollUntil([&] { return m_server.CountLogLines(logged) == times; }, Patience());
    }

    // F5: the status asked for, and the answer's facts and players shown.
    void GetStatus(const std::string& players, const std::vector<std::string>& entries)
    {
        const ShapeCase& c = GetParam();
        PressOnMain("F5");
        ASSERT_TRUE(WaitForReceived("status"));
        ASSERT_TRUE(ShowsServerInfo(c.hostname, c.map, players, entries));
        ASSERT_TRUE(WaitForSendEnabled(true));
        Screenshot("status-shown");
    }

    // Picks `removal`'s entry with the keys of the opened drop-down, presses
    // the button, and sends the prepared line with Enter.
    void Remove(const Removal& removal, ControlOf button, const std::vector<std::string>& entries)
    {
        ASSERT_NE(std::find(entries.begin(), entries.end(), removal.entry), entries.end())
            << removal.entry;
        ASSERT_TRUE(PickPlayer(removal.entry)) << "the drop-down did not choose " << removal.entry;
        // The prepared line, and the focus in the argument field for Enter.
        EXPECT_TRUE(
            PreparesLine(button, removal.command, removal.line.substr(removal.command.size())));
        Screenshot("prepared");
        ASSERT_TRUE(PressKey("Return"));
        EXPECT_TRUE(WaitForReceived(removal.line)) << removal.line;
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    int m_nextPacketId = 2;
    std::map<std::string, int> m_netportLinesSent;
};
} // namespace

TEST_P(GameShapes, KickAndBanReachThePickedPlayerNotTheOwnerOfAnIdInTheName)
{
    const ShapeCase& c = GetParam();
    const int port = c.rcon ? m_server.RConPort() : m_server.NetportPort();
    ASSERT_NO_FATAL_FAILURE(StartAndPressConnect({ConfigText(port, c.rcon ? "rcon" : "netport")},
                                                 c.rcon ? MAIN_TITLE_RCON : MAIN_TITLE));
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForLogLine(c.rcon ? LogLineForRConAuth(1, m_server.Password(), true)
                                      : NetportLoginLogLine(true, true)));
    ASSERT_TRUE(WaitForSendEnabled(true));

    ASSERT_NO_FATAL_FAILURE(GetStatus(c.players, c.entries));
    ASSERT_NO_FATAL_FAILURE(Remove(c.kick, &WindowView::kickButton, c.entries));
    EXPECT_TRUE(WaitForLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_KICKED, c.kick.id, c.kick.userId, c.kick.name)));

    // The imitator has gone; the owner of the id in their name is still there.
    std::vector<std::string> remaining = c.entries;
    remaining.erase(std::find(remaining.begin(), remaining.end(), c.kick.entry));
    ASSERT_NO_FATAL_FAILURE(GetStatus(c.playersAfterKick, remaining));
    ASSERT_NO_FATAL_FAILURE(Remove(c.ban, &WindowView::banButton, remaining));
    EXPECT_TRUE(WaitForLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_BANNED, c.ban.id, c.ban.userId, c.ban.name)));

    EXPECT_EQ(m_server.CountLogLines(LOG_PLAYER_KICKED), 1);
    EXPECT_EQ(m_server.CountLogLines(LOG_PLAYER_BANNED), 1);
}

INSTANTIATE_TEST_SUITE_P(Games, GameShapes, testing::ValuesIn(SHAPE_CASES), CaseName);

// A full CS2 server's status is one packet of more than 4096 bytes; every
// player of it is listed, and the connection stays.
class FullCs2Server : public NativeProgramTest
{
protected:
    FullCs2Server() : NativeProgramTest({"--game", "cs2", "--players", "64"}) {}
};

TEST_F(FullCs2Server, StatusInOnePacketListsEveryPlayer)
{
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(m_server.RConPort(), "rcon")}, MAIN_TITLE_RCON));
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    ASSERT_TRUE(WaitForSendEnabled(true));
    PressOnMain("F5");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "status")));
    // 64 players, one of them the bot Solman, and a slot still connecting.
    const bool listed = WaitUntilShown(
        [](const WindowView& view) {
            return view.playerList.items.size() == 63 &&
                   view.playerList.items.back() == "74 'Player 64'";
        });
    EXPECT_TRUE(listed) << testing::PrintToString(View().playerList.items);
    EXPECT_TRUE(WaitForSendEnabled(true));
    EXPECT_EQ(StatusLineText(), "");
}
