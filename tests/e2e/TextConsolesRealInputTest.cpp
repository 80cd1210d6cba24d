// The text consoles that answer their login: 7 Days to Die and Teeworlds as
// the substitute server speaks them (players to list, kick and ban), and the
// real Teeworlds and DDNet servers from Debian. A wrong password costs one of
// the server's tries and closes the connection; "Connected." comes only once
// the server has accepted the password.
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"
#include "tests/e2e/PlayerRemoval.h"
#include "tests/support/RealGameServer.h"
#include "tests/support/TestTables.h"

namespace
{
const char* const CONNECTED = "Connected.";
const char* const AUTH_FAILED = "Authentication failed.";
const char* const CONNECTION_LOST = "Connection lost.";
const char* const UTF8_NAME = "Åsa хакер";

std::string Quoted(const std::string& id, const std::string& name)
{
    return id + " \"" + name + "\"";
}

// Whether `text` holds a control character other than the line feed: the
// NULs and carriage returns the consoles end their lines with.
bool HoldsControlCharacters(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n')
            return true;
    return false;
}

struct TextConsoleCase
{
    const char* name;
    const char* console; // the server's --console, config.txt's third line
    const char* title;
    const char* lineEnd;                // of every line the program sends
    const char* refusalShown;           // the server's answer to a wrong password
    std::vector<std::string> listLines; // what F5 sends
    std::string players;
    std::vector<std::string> entries;
    Removal kick;
    std::string playersAfterKick;
    Removal ban; // picked after a fresh F5
};

// Where a sent line goes on with a token of the program's own.
constexpr char TOKEN_FOLLOWS[] = "<token>";

void PrintTo(const TextConsoleCase& c, std::ostream* out)
{
    *out << c.name;
}

// The casts of tools/README.md. In each, a player's name imitates the id
// that Kick names: 7 Days to Die's second player is named after the first's
// entity id, Teeworlds' third after the fields around a name. Nobody prints
// a host name or a map in the list answer.
const TextConsoleCase TEXT_CONSOLE_CASES[] = {
    {"SevenDays",
     "7dtd",
     "Veltrane (7 Days to Die)",
     "\r\n",
     "Password incorrect, please enter password:",
     {"lp"},
     "players: 5",
     {Quoted("171", "Alice"), Quoted("172", "171"), Quoted("173", "Smith, John"),
      Quoted("174", UTF8_NAME), Quoted("175", "Zed")},
     {Quoted("172", "171"), "kick ", "172 kicked by remote console", "172", 172, "171"},
     "players: 4",
     {Quoted("173", "Smith, John"), "ban add ", "173 60 minute banned by remote console", "173",
      173, "Smith, John"}},
    // The client still connecting has no name and is not listed.
    {"Teeworlds",
     "teeworlds",
     "Veltrane (Teeworlds)",
     "\n",
     "Wrong password 1/3.",
     // The echo behind "status" ends with a fresh token each time.
     {"status", "echo Veltrane: end of the player list " + std::string(TOKEN_FOLLOWS)},
     "players: 4",
     {Quoted("0", "Alice"), Quoted("1", "Bob Smith"), Quoted("2", "id=0' score=3"),
      Quoted("3", UTF8_NAME)},
     {Quoted("2", "id=0' score=3"), "kick ", "2 kicked by remote console", "2", 2, "id=0' score=3"},
     "players: 3",
     {Quoted("1", "Bob Smith"), "ban ", "1 60 banned by remote console", "1", 1, "Bob Smith"}},
};

class TextConsoles : public NativeProgramTest, public testing::WithParamInterface<TextConsoleCase>
{
protected:
    TextConsoles() : NativeProgramTest({"--console", GetParam().console}) {}

    // `line` received once more, with the console's line end; a line that
    // ends in TOKEN_FOLLOWS is that line's start, a token and the line end
    // following it.
    bool WaitForLine(const std::string& line)
    {
        const size_t token = line.rfind(TOKEN_FOLLOWS);
        const std::string logged = token != std::string::npos
                                       ? ConsoleLineLogLine(line.substr(0, token))
                                       : ConsoleLineLogLine(line + GetParam().lineEnd);
        const int times = ++m_linesSent[line];
        return PollUntil([&] { return m_server.CountLogLines(logged) == times; }, Patience());
    }

    void GetList(const std::string& players, const std::vector<std::string>& entries)
    {
        PressOnMain("F5");
        for (const std::string& line : GetParam().listLines)
            ASSERT_TRUE(WaitForLine(line)) << line;
        ASSERT_TRUE(ShowsServerInfo("hostname: ?", "map: ?", players, entries));
        Screenshot("list-shown");
    }

    // The picked player's line prepared, the focus in the argument field, and
    // Enter sends it.
    void Remove(const Removal& removal, ControlOf button)
    {
        ASSERT_TRUE(PickPlayer(removal.entry)) << removal.entry;
        EXPECT_TRUE(PreparesLine(button, removal.command, removal.argument));
        Screenshot("prepared");
        ASSERT_TRUE(PressKey("Return"));
        EXPECT_TRUE(WaitForLine(removal.command + removal.argument));
    }

    std::map<std::string, int> m_linesSent;
};
} // namespace

TEST_P(TextConsoles, OnePasswordOneTryThenListKickAndBanReachThePickedPlayer)
{
    const TextConsoleCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(m_server.NetportPort(), c.console)}, c.title));
    // The server has asked for the password; nothing has accepted it yet.
    ASSERT_NE(FocusDialog(PASSWORD_DIALOG), 0u);
    ASSERT_TRUE(WaitForLogLine(LOG_NETPORT_ACCEPT));
    EXPECT_NE(StatusLineText(), CONNECTED);
    const std::string wrong = TestPassword("wrong");
    EnterPassword(wrong);
    ASSERT_TRUE(WaitForLogLine(ConsoleLoginLogLine(c.lineEnd, false)));
    EXPECT_TRUE(WaitForStatusLine(AUTH_FAILED));
    EXPECT_TRUE(WaitForAnswersContaining(c.refusalShown)) << AnswersText();
    // The program hung up: the server allows more tries on one connection.
    EXPECT_TRUE(WaitForLogLine(LOG_NETPORT_CLOSED));
    EXPECT_EQ(m_server.CountLogLines(LOG_CONSOLE_LOGIN), 1);
    EXPECT_FALSE(SendEnabled());
    Screenshot("refused");

    PressOnMain("F3");
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForLogLine(ConsoleLoginLogLine(c.lineEnd, true)));
    EXPECT_TRUE(WaitForStatusLine(CONNECTED));
    ASSERT_TRUE(WaitForSendEnabled(true));

    ASSERT_NO_FATAL_FAILURE(GetList(c.players, c.entries));
    ASSERT_NO_FATAL_FAILURE(Remove(c.kick, &WindowView::kickButton));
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
    EXPECT_FALSE(HoldsControlCharacters(AnswersText()));
}

INSTANTIATE_TEST_SUITE_P(Consoles, TextConsoles, testing::ValuesIn(TEXT_CONSOLE_CASES), CaseName);

namespace
{
struct RealServerCase
{
    const char* name;
    GameServerKind kind;
    const char* word;
    const char* title;
    // What the server writes before the text of an echo.
    const char* echoShown;
};

void PrintTo(const RealServerCase& c, std::ostream* out)
{
    *out << c.name;
}

const RealServerCase REAL_SERVER_CASES[] = {
    {"Teeworlds", GameServerKind::Teeworlds, "teeworlds", "Veltrane (Teeworlds)", "][Console]: "},
    {"DDNet", GameServerKind::DDNet, "ddnet", "Veltrane (DDNet)", " I console: "},
};

// Whether the server listening on `port` still holds a client's connection,
// in any state but listening, from the kernel's tables: DDNet does not say
// when a console client leaves. The end of a client that hung up stays in
// CLOSE_WAIT until the server has noticed and closed it too.
bool ServerHoldsAConnection(int port)
{
    constexpr char LISTENING[] = "0A";
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"})
    {
        std::ifstream file(table);
        std::string line;
        std::getline(file, line); // the header
        while (std::getline(file, line))
        {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const int localPort = std::stoi(local.substr(local.rfind(':') + 1), nullptr, 16);
            if (localPort == port && state != LISTENING)
                return true;
        }
    }
    return false;
}

class RealConsoles : public NativeProgramTest, public testing::WithParamInterface<RealServerCase>
{
protected:
    void SetUp() override
    {
        if (!RealGameServer::Available(GetParam().kind))
            GTEST_SKIP() << RealGameServer::Name(GetParam().kind) << " is not installed";
        NativeProgramTest::SetUp();
        m_game = std::make_unique<RealGameServer>(GetParam().kind);
        ASSERT_TRUE(m_game->Listening());
    }

    bool WaitForServerHolding(bool connection)
    {
        return PollUntil([&] { return ServerHoldsAConnection(m_game->EconPort()) == connection; },
                         Patience());
    }

    std::unique_ptr<RealGameServer> m_game;
};
} // namespace

TEST_P(RealConsoles, OnePasswordOneTryCommandsListAndLoss)
{
    const RealServerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(m_game->EconPort(), c.word)}, c.title));
    ASSERT_NE(FocusDialog(PASSWORD_DIALOG), 0u);
    ASSERT_TRUE(WaitForServerHolding(true));
    EXPECT_NE(StatusLineText(), CONNECTED);
    EnterPassword(TestPassword("wrong"));
    EXPECT_TRUE(WaitForStatusLine(AUTH_FAILED));
    EXPECT_TRUE(WaitForAnswersContaining("Wrong password 1/3.\n")) << AnswersText();
    // The server allows more tries on one connection: the program hung up,
    // and the server let go of it, so its console slot is free again.
    EXPECT_TRUE(WaitForServerHolding(false)) << "the refused connection stays open";
    EXPECT_FALSE(SendEnabled());
    Screenshot("refused");

    PressOnMain("F3");
    EnterPassword(m_game->Password());
    // The server's acceptance stands in the pane from the first look at
    // "Connected." on (DDNet takes its time to answer), and the line it
    // writes right behind it, in the same read, is shown as well.
    std::string paneWhenConnected;
    EXPECT_TRUE(WaitUntilShown(
        [&](const WindowView& view)
        {
            paneWhenConnected = view.answers.text;
            return view.statusLine.text == CONNECTED;
        }))
        << StatusLineText();
    EXPECT_NE(paneWhenConnected.find("Authentication successful"), std::string::npos)
        << paneWhenConnected;
    EXPECT_TRUE(WaitForSendEnabled(true));
    EXPECT_TRUE(WaitForAnswersContaining("cid=0 authed\n")) << AnswersText();
    EXPECT_EQ(AnswersText().find("Wrong password 2/3"), std::string::npos);

    SendCommand("echo ", "hello");
    EXPECT_TRUE(WaitForAnswersContaining(c.echoShown + std::string("hello\n"))) << AnswersText();

    // The echo sent behind "status" ends the list; nobody can join these
    // servers, so it is empty.
    PressOnMain("F5");
    EXPECT_TRUE(
        WaitForAnswersContaining(c.echoShown + std::string("Veltrane: end of the player list ")))
        << AnswersText();
    const bool listed = WaitUntilShown(
        [](const WindowView& view)
        {
            return view.playersLabel.text == "players: 0" && view.playerList.items.empty() &&
                   view.hostnameLabel.text == "hostname: ?" && view.mapLabel.text == "map: ?";
        });
    EXPECT_TRUE(listed) << View().playersLabel.text;
    EXPECT_FALSE(HoldsControlCharacters(AnswersText()));
    Screenshot("listed");

    m_game->Stop();
    EXPECT_TRUE(WaitForStatusLine(CONNECTION_LOST));
    EXPECT_TRUE(WaitForSendEnabled(false));
}

INSTANTIATE_TEST_SUITE_P(Servers, RealConsoles, testing::ValuesIn(REAL_SERVER_CASES), CaseName);
