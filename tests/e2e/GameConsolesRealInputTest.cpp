// The RCON games beyond Source, each against the substitute server in its
// game's shape: the login, F5's list command and its answer read into the
// labels and the player list, and Kick and Ban, picked and sent with real
// keys, reaching the player picked where another player's name imitates an
// id or what a cut name becomes. A player the game's command cannot name
// whole is not prepared at all.
#include <algorithm>

#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"
#include "tests/e2e/PlayerRemoval.h"
#include "tests/support/TestTables.h"

namespace
{
const char* const RCON_CONNECTED = "RCON connected.";
const char* const AUTH_FAILED = "Authentication failed.";
// A name with a blank cannot stand where the server reads one word: the
// status bar says why nothing was prepared.
const char* const KICK_REFUSED =
    "Can't kick this player: the name holds a blank, and this server takes only its first word.";
const char* const BAN_REFUSED =
    "Can't ban this player: the name holds a blank, and this server takes only its first word.";
const char* const SECTION_SIGN = "\xC2\xA7";
const char* const UTF8_NAME = "Åsa хакер";

// A player whose name cannot stand whole in the command: the status bar says
// so, and the command fields keep what they held.
struct Refusal
{
    std::string entry;
    ControlOf button;
    std::string statusLine;
};

struct RConGameCase
{
    const char* name;
    const char* game; // the server's --game
    const char* word; // config.txt's third line
    const char* title;
    const char* listCommand;
    std::string hostname;
    std::string map;
    std::string players;
    std::vector<std::string> entries;
    std::string listShown; // a line of the list answer as the pane shows it
    std::vector<Refusal> refusals;
    Removal kick;
    std::string playersAfterKick;
    Removal ban; // picked after a fresh F5
};

void PrintTo(const RConGameCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string Quoted(const std::string& id, const std::string& name)
{
    return id + " \"" + name + "\"";
}

// ".Dark" is what "kick .Dark Knight" hits: the name stops at the blank.
RConGameCase MinecraftCase(const char* name, const char* game)
{
    return {name,
            game,
            "minecraft",
            "Veltrane (Minecraft)",
            "list",
            "hostname: ?",
            "map: ?",
            "players: 5 of a max of 20",
            {"Alice", ".Dark Knight", ".Dark", "Bob_42", "Steve"},
            "There are 5 of a max of 20 players online: Alice, .Dark Knight, .Dark, Bob_42, Steve",
            {{".Dark Knight", &WindowView::kickButton, KICK_REFUSED},
             {".Dark Knight", &WindowView::banButton, BAN_REFUSED}},
            {".Dark", "kick ", ".Dark kicked by remote console", ".Dark", 3, ".Dark"},
            "players: 4 of a max of 20",
            {"Bob_42", "ban ", "Bob_42 banned by remote console", "Bob_42", 4, "Bob_42"}};
}

// The casts of tools/README.md. The players label shows the count the game
// prints, or the rows counted where it prints none.
const RConGameCase RCON_GAME_CASES[] = {
    MinecraftCase("Minecraft", "minecraft"),
    // The same list coloured with section-sign codes, a hex colour first.
    MinecraftCase("MinecraftPlugin", "minecraft-plugin"),
    // The second player is named after Alice's SteamID64; Rust's kick takes
    // an id before a name.
    {"Rust",
     "rust",
     "rust",
     "Veltrane (Rust)",
     "status",
     "hostname: Veltrane Test Server",
     "map     : Procedural Map",
     "players : 5 (100 max) (0 queued) (0 joining)",
     {Quoted("76561198000000101", "Alice"), Quoted("76561198000000102", "76561198000000101"),
      Quoted("76561198000000103", "Bob the Builder"), Quoted("76561198000000104", UTF8_NAME),
      Quoted("76561198000000105", "Dr \"Q\" Who")},
     // UTF-8 once the program has asked for it.
     std::string("76561198000000104 \"") + UTF8_NAME + "\" 90   3900s",
     {},
     {Quoted("76561198000000102", "76561198000000101"), "kick ",
      "76561198000000102 kicked by remote console", "76561198000000102", 2, "76561198000000101"},
     "players : 4 (100 max) (0 queued) (0 joining)",
     // banid records the name beside the id, its quotes left out.
     {Quoted("76561198000000105", "Dr \"Q\" Who"), "banid ",
      "76561198000000105 \"Dr Q Who\" \"banned by remote console\"", "76561198000000105", 5,
      "Dr \"Q\" Who"}},
    // The second player is named like Alice's Steam id field; the ban names
    // the Steam id of the row. Carl has left and is not listed.
    {"Squad",
     "squad",
     "squad",
     "Veltrane (Squad)",
     "ListPlayers",
     "hostname: ?",
     "map: ?",
     "players: 4",
     {Quoted("0", "Alice"), Quoted("1", "steam: 76561198000000201"), Quoted("2", "Bob the Builder"),
      Quoted("3", UTF8_NAME)},
     "----- Recently Disconnected Players [Max of 15] -----",
     {},
     {Quoted("2", "Bob the Builder"), "AdminKickById ", "2 kicked by remote console", "2", 2,
      "Bob the Builder"},
     "players: 3",
     {Quoted("1", "steam: 76561198000000201"), "AdminBan ",
      "\"76561198000000202\" \"1d\" banned by remote console", "76561198000000202", 1,
      "steam: 76561198000000201"}},
    // "Bob" is what a cut "Bob Smith" becomes; "--Carl" lists "-Carl".
    {"Zomboid",
     "zomboid",
     "zomboid",
     "Veltrane (Project Zomboid)",
     "players",
     "hostname: ?",
     "map: ?",
     "players: 5",
     {"Alice", "Bob Smith", "Bob", "-Carl", "Dana"},
     "Players connected (5):",
     {},
     {"Bob Smith", "kickuser ", "\"Bob Smith\"", "Bob Smith", 2, "Bob Smith"},
     "players: 4",
     {"-Carl", "banuser ", "\"-Carl\"", "-Carl", 4, "-Carl"}},
    // The player named "2" has index 1; index 2 is Bob the Builder, whose
    // player name the ban cannot name bare.
    {"Conan",
     "conan",
     "conan",
     "Veltrane (Conan Exiles)",
     "ListPlayers",
     "hostname: ?",
     "map: ?",
     "players: 5",
     {Quoted("0", "AliceChar | Alice#1000"), Quoted("1", "Two Swords | 2"),
      Quoted("2", "Bob       | Bob the Builder"),
      Quoted("3", std::string("Åsa       | ") + UTF8_NAME), Quoted("4", "Dana      | Dana#4242")},
     "Idx | Char name | Player name |      User ID |       Platform ID | Platform Name",
     {{Quoted("2", "Bob       | Bob the Builder"), &WindowView::banButton, BAN_REFUSED}},
     {Quoted("1", "Two Swords | 2"), "KickPlayer ", "1", "1", 1, "2"},
     "players: 4",
     {Quoted("4", "Dana      | Dana#4242"), "BanPlayer ", "Dana#4242", "Dana#4242", 4,
      "Dana#4242"}},
    // The third player's name holds Mira's id after a comma.
    {"Ark",
     "ark",
     "ark",
     "Veltrane (ARK)",
     "ListPlayers",
     "hostname: ?",
     "map: ?",
     "players: 5",
     {Quoted("76561198000000401", "Alice"), Quoted("76561198000000402", "Mira"),
      Quoted("76561198000000403", "Mira, 76561198000000402"),
      Quoted("76561198000000404", "Bob the Builder"), Quoted("76561198000000405", UTF8_NAME)},
     "2. Mira, 76561198000000402, 76561198000000403",
     {},
     {Quoted("76561198000000403", "Mira, 76561198000000402"), "KickPlayer ", "76561198000000403",
      "76561198000000403", 2, "Mira, 76561198000000402"},
     "players: 4",
     {Quoted("76561198000000405", UTF8_NAME), "BanPlayer ", "76561198000000405",
      "76561198000000405", 4, UTF8_NAME}},
    // The third player's name is Mira's whole row: a row of more than the
    // three fields names nobody, so it is not listed, and no kick reaches Mira
    // through it. The size fields overstate the answer, so its last row, the
    // UTF-8 one, must still be read.
    {"Palworld",
     "palworld",
     "palworld",
     "Veltrane (Palworld)",
     "ShowPlayers",
     "hostname: ?",
     "map: ?",
     "players: 4",
     {Quoted("76561198000000501", "Alice"), Quoted("76561198000000502", "Mira"),
      Quoted("76561198000000504", "Bob the Builder"), Quoted("76561198000000505", UTF8_NAME)},
     std::string(UTF8_NAME) + ",1234567005,76561198000000505",
     {},
     {Quoted("76561198000000504", "Bob the Builder"), "KickPlayer ", "76561198000000504",
      "76561198000000504", 4, "Bob the Builder"},
     "players: 3",
     {Quoted("76561198000000505", UTF8_NAME), "BanPlayer ", "76561198000000505",
      "76561198000000505", 5, UTF8_NAME}},
    // "online" is the word the list marks players with; Carl is offline.
    {"Factorio",
     "factorio",
     "factorio",
     "Veltrane (Factorio)",
     "/players online",
     "hostname: ?",
     "map: ?",
     "players: 4",
     {"Alice", "online", "Bob_the_Builder", "Dana.K"},
     "Online players (4):",
     {},
     {"online", "/kick ", "online kicked by remote console", "online", 2, "online"},
     "players: 3",
     {"Dana.K", "/ban ", "Dana.K banned by remote console", "Dana.K", 5, "Dana.K"}},
};

class RConGames : public NativeProgramTest, public testing::WithParamInterface<RConGameCase>
{
protected:
    RConGames() : NativeProgramTest({"--game", GetParam().game}) {}

    // The command packets after the login are numbered from 2.
    bool WaitForCommand(const std::string& line)
    {
        return WaitForLogLine(LogLineForRConCommand(m_nextPacketId++, line));
    }

    void GetList(const std::string& players, const std::vector<std::string>& entries)
    {
        const RConGameCase& c = GetParam();
        PressOnMain("F5");
        ASSERT_TRUE(WaitForCommand(c.listCommand)) << c.listCommand;
        ASSERT_TRUE(ShowsServerInfo(c.hostname, c.map, players, entries));
        ASSERT_TRUE(WaitForSendEnabled(true));
        Screenshot("list-shown");
    }

    void Refuse(const Refusal& refusal)
    {
        const int commandsBefore = m_server.CountRConCommands();
        ASSERT_TRUE(PickPlayer(refusal.entry)) << refusal.entry;
        ASSERT_TRUE(ClickOn(refusal.button, false));
        EXPECT_TRUE(WaitForStatusLine(refusal.statusLine));
        const WindowView view = View();
        EXPECT_EQ(view.commandBox.text, GetParam().listCommand);
        EXPECT_EQ(view.argumentField.text, "");
        Screenshot("refused");
        EXPECT_FALSE(PollUntil([&] { return m_server.CountRConCommands() != commandsBefore; },
                               NOTHING_SENT_MS))
            << "a command went out";
    }

    // The picked player's line prepared, the focus in the argument field, and
    // Enter sends it.
    void Remove(const Removal& removal, ControlOf button)
    {
        ASSERT_TRUE(PickPlayer(removal.entry)) << removal.entry;
        EXPECT_TRUE(PreparesLine(button, removal.command, removal.argument));
        Screenshot("prepared");
        ASSERT_TRUE(PressKey("Return"));
        EXPECT_TRUE(WaitForCommand(removal.command + removal.argument));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    int m_nextPacketId = 2;
};
} // namespace

TEST_P(RConGames, ListKickAndBanReachThePickedPlayer)
{
    const RConGameCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(m_server.RConPort(), c.word)}, c.title));
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    EXPECT_TRUE(WaitForStatusLine(RCON_CONNECTED));
    ASSERT_TRUE(WaitForSendEnabled(true));

    ASSERT_NO_FATAL_FAILURE(GetList(c.players, c.entries));
    const std::string answers = AnswersText();
    EXPECT_NE(answers.find(c.listShown), std::string::npos) << answers;
    EXPECT_EQ(answers.find(SECTION_SIGN), std::string::npos) << answers;

    for (const Refusal& refusal : c.refusals)
        ASSERT_NO_FATAL_FAILURE(Refuse(refusal));
    ASSERT_NO_FATAL_FAILURE(Remove(c.kick, &WindowView::kickButton));
    // A line prepared after a refusal takes the refusal off the status bar.
    if (!c.refusals.empty())
    {
        EXPECT_NE(StatusLineText(), c.refusals.back().statusLine);
    }
    EXPECT_TRUE(WaitForLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_KICKED, c.kick.id, c.kick.userId, c.kick.name)));

    std::vector<std::string> remaining = c.entries;
    remaining.erase(std::find(remaining.begin(), remaining.end(), c.kick.entry));
    ASSERT_NO_FATAL_FAILURE(GetList(c.playersAfterKick, remaining));
    ASSERT_NO_FATAL_FAILURE(Remove(c.ban, &WindowView::banButton));
    EXPECT_TRUE(WaitForLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_BANNED, c.ban.id, c.ban.userId, c.ban.name)));

    EXPECT_EQ(m_server.CountLogLines(LOG_PLAYER_KICKED), 1);
    EXPECT_EQ(m_server.CountLogLines(LOG_PLAYER_BANNED), 1);
}

INSTANTIATE_TEST_SUITE_P(Games, RConGames, testing::ValuesIn(RCON_GAME_CASES), CaseName);

namespace
{
struct RefusedLoginCase
{
    const char* name;
    const char* game;
    const char* title;
    std::string statusLine;
};

void PrintTo(const RefusedLoginCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each of these servers closes the connection after a wrong password: Rust
// after its -1 answer, banning the address; Squad without any packet; Zomboid
// after both packets. The close is part of the refusal, no lost connection.
const RefusedLoginCase REFUSED_LOGIN_CASES[] = {
    {"Rust", "rust", "Veltrane (Rust)",
     "Authentication failed. Rust bans this address for 60 seconds."},
    {"Squad", "squad", "Veltrane (Squad)", AUTH_FAILED},
    {"Zomboid", "zomboid", "Veltrane (Project Zomboid)", AUTH_FAILED},
};

class RefusedLogin : public NativeProgramTest, public testing::WithParamInterface<RefusedLoginCase>
{
protected:
    RefusedLogin() : NativeProgramTest({"--game", GetParam().game}) {}
};
} // namespace

TEST_P(RefusedLogin, WrongPasswordSaysAuthenticationFailedAfterTheServerHangsUp)
{
    const RefusedLoginCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(m_server.RConPort(), c.game)}, c.title));
    const std::string wrong = TestPassword("wrong");
    EnterPassword(wrong);
    ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, wrong, false)));
    EXPECT_TRUE(WaitForStatusLine(c.statusLine));
    ASSERT_TRUE(WaitForLogLine(LOG_RCON_CLOSED));
    EXPECT_FALSE(WaitUntilShown([&](const WindowView& view)
                                { return view.statusLine.text != c.statusLine; },
                                NOTHING_SENT_MS))
        << StatusLineText();
    EXPECT_FALSE(SendEnabled());
    Screenshot("refused");
}

INSTANTIATE_TEST_SUITE_P(Games, RefusedLogin, testing::ValuesIn(REFUSED_LOGIN_CASES), CaseName);

namespace
{
class SquadChat : public NativeProgramTest
{
protected:
    SquadChat() : NativeProgramTest({"--game", "squad"}) {}
};

// The chat line Squad sends for the first player (tools/README.md).
const std::string ALICE_SAYS_HELLO = "[ChatAll] [Online IDs:EOS: 0002f1a3b4c5d6e7f8091a2b3c000001 "
                                     "steam: 76561198000000201] Alice : hello";

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
} // namespace

TEST_F(SquadChat, ChatIsShownUnaskedOnALineOfItsOwnAndStaysOutOfTheNextAnswer)
{
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(m_server.RConPort(), "squad")}, "Veltrane (Squad)"));
    EnterPassword(m_server.Password());
    EXPECT_TRUE(WaitForStatusLine(RCON_CONNECTED));
    ASSERT_TRUE(WaitForSendEnabled(true));

    // Its own answer is empty; the chat comes behind it, asked by nothing.
    SendCommand("test_chat ", "hello");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "test_chat hello")));
    EXPECT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        { return LinesOf(view.answers.text) == std::vector<std::string>{ALICE_SAYS_HELLO}; }))
        << AnswersText();
    ASSERT_TRUE(WaitForSendEnabled(true));
    Screenshot("chat-shown");

    SendCommand("echo ", "after");
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(3, "echo after")));
    ASSERT_TRUE(WaitForSendEnabled(true));
    const std::vector<std::string> expected = {ALICE_SAYS_HELLO, "after"};
    EXPECT_TRUE(WaitUntilShown([&](const WindowView& view)
                               { return LinesOf(view.answers.text) == expected; }))
        << AnswersText();
    EXPECT_EQ(m_server.CountLogLines(LOG_RCON_CLOSED), 0);
}
