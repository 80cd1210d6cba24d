// Faults a user met in the window, each driven as that user did: what one
// server showed never reaches the next, text after NUL bytes is shown, a
// command too long for the server and an answer too long for the window
// leave the connection usable, each connection's text starts a line, and a
// listed server without a port is skipped.
#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"
#include "tools/testserver/core/Hex.h"
#include "tools/testserver/core/HookTexts.h"
#include <algorithm>

namespace
{
// "echo " and 4200 letters: 4205 bytes, 109 more than the 4096 a Source
// server reads.
const std::string LONG_ARGUMENT(4200, 'x');
const char* const COMMAND_TOO_LONG = "Not sent: the command is 109 bytes too long for this server.";

// The biggest answer the substitute server gives, 64 MiB; the program keeps
// its first MiB, 16384 whole lines, and drops the other 66060288 bytes.
constexpr size_t HUGE_ANSWER_BYTES = 64 << 20;
constexpr size_t KEPT_ANSWER_BYTES = 1 << 20;
const char* const HUGE_ANSWER_CUT = "\n[66060288 more bytes of this answer were not kept]\n";
// Reading, dropping and showing it takes the program some seconds.
constexpr int HUGE_ANSWER_PATIENCE = 120000;
constexpr size_t READ_ENDS = 200;

class MendedFaultsRealInput : public NativeProgramTest
{
protected:
    // Types `letters`, all one letter, into the focused argument field a
    // chunk at a time, each chunk waited for: on a busy machine the window
    // takes thousands of keys slowly, and a chunk it lost is typed again.
    bool TypeIntoArgumentField(const std::string& letters)
    {
        constexpr size_t CHUNK = 400;
        for (int round = 0; round < 40; ++round)
        {
            const size_t typed = View().argumentField.text.size();
            if (typed >= letters.size())
                return View().argumentField.text == letters;
            const size_t next = std::min(letters.size(), typed + CHUNK);
            if (!TypeText(letters.substr(typed, next - typed), 1))
                return false;
            WaitUntilShown([&](const WindowView& view)
                           { return view.argumentField.text.size() >= next; });
        }
        return false;
    }

    // The program started with config.txt naming `port` in `mode`, and
    // servers.txt holding `servers` when given.
    void Start(int port, const std::string& mode, const std::string& servers = std::string())
    {
        StartupFiles::NamedFiles others;
        if (!servers.empty())
            others.emplace_back("servers.txt", servers);
        ASSERT_NO_FATAL_FAILURE(StartProgram({ConfigText(port, mode), std::nullopt, others},
                                             mode == "rcon" ? MAIN_TITLE_RCON : MAIN_TITLE));
        FocusMain();
    }

    // `keys` (F3, Ctrl+1) and the password of `server`: logged in over RCON.
    // The ids of the program's packets go on counting from one connection to
    // the next, so the login is told by its password alone.
    void ConnectRCon(const std::string& keys, const TestServer& server)
    {
        PressOnMain(keys);
        EnterPassword(server.Password());
        ASSERT_TRUE(server.WaitForLogLine(LOG_RCON_AUTH, Patience()));
        for (const std::string& line : server.LogLines())
        {
            if (line.rfind(LOG_RCON_AUTH, 0) == 0)
            {
                EXPECT_EQ(line.substr(line.rfind(' ')), " password=match");
            }
        }
        ASSERT_TRUE(WaitForStatusLine("RCON connected."));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    void ConnectNetport()
    {
        PressOnMain("F3");
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(NetportLoginLogLine(true, true)));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    bool WaitForAnswers(const std::string& text)
    {
        const bool shown =
            WaitUntilShown([&](const WindowView& view) { return view.answers.text == text; });
        EXPECT_TRUE(shown) << "the pane holds:\n" << AnswersText();
        return shown;
    }
};

struct NulBytes
{
    const char* sent; // hex, as test_raw takes it
    const char* shown;
};

// Netport consoles end their records with NULs, and some pad with them: each
// is dropped, and what follows it kept.
const NulBytes NUL_BYTES[] = {
    {"6f6e650a000074776f0a0000", "one\ntwo\n"}, // "one\n\0\0two\n\0\0"
    {"6162006364", "abcd"},                     // "ab\0cd"
};
} // namespace

// A player picked on one server is no player of the next: Connect shows
// nothing of the server before, and Kick has nobody to prepare.
TEST_F(MendedFaultsRealInput, ConnectForgetsThePlayersOfTheServerBeforeSoNoKickReachesTheNext)
{
    TestServer next({}, TestPassword("other"));
    m_typedSecrets.push_back(next.Password());
    ASSERT_NO_FATAL_FAILURE(
        Start(m_server.RConPort(), "rcon",
              "127.0.0.1 " + std::to_string(next.RConPort()) + " rcon Next door\n"));
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("F3", m_server));
    PressOnMain("F5");
    ASSERT_TRUE(
        WaitUntilShown([](const WindowView& view)
                       { return view.hostnameLabel.text == "hostname: Veltrane Test Server"; }));
    ASSERT_TRUE(ClickOn(&WindowView::playerList, false));
    ASSERT_NE(WaitForPopup(m_program), 0u) << "the drop-down list did not open";
    ASSERT_TRUE(PressKey("Down") && PressKey("Return"));
    ASSERT_TRUE(WaitUntilShown([](const WindowView& view) { return view.kickButton.enabled; }));
    // Back to the command box, as an admin goes on.
    ASSERT_TRUE(ClickOn(&WindowView::commandBox));
    PressOnMain("F4");
    ASSERT_TRUE(WaitForLogLine(LOG_RCON_CLOSED));

    ASSERT_NO_FATAL_FAILURE(ConnectRCon("ctrl+1", next));
    const WindowView view = View();
    EXPECT_EQ(view.hostnameLabel.text, "hostname: ?");
    EXPECT_EQ(view.mapLabel.text, "map: ?");
    EXPECT_EQ(view.playersLabel.text, "players: ?");
    EXPECT_EQ(view.playerList.items, std::vector<std::string>());
    EXPECT_FALSE(view.kickButton.enabled);
    EXPECT_FALSE(view.banButton.enabled);
    Screenshot("next-connected");

    // Kick, and Enter on what the fields then hold: GetStatus's line still.
    EXPECT_TRUE(ClickOn(&WindowView::kickButton, false));
    PressOnMain("Return");
    EXPECT_TRUE(PollUntil([&] { return next.CountRConCommands() == 1; }, Patience()));
    for (const std::string& line : next.LogLines())
        EXPECT_EQ(line.find(HexOf("kickid")), std::string::npos) << line;
    EXPECT_FALSE(next.HasLogLine(LOG_PLAYER_KICKED));
}

TEST_F(MendedFaultsRealInput, NetportTextAfterNulBytesIsShown)
{
    ASSERT_NO_FATAL_FAILURE(Start(m_server.NetportPort(), "netport"));
    ASSERT_NO_FATAL_FAILURE(ConnectNetport());
    std::string shown;
    for (const NulBytes& bytes : NUL_BYTES)
    {
        SendCommand("test_raw ", bytes.sent);
        shown += bytes.shown;
        EXPECT_TRUE(WaitForAnswers(shown)) << bytes.sent;
    }
    Screenshot("shown");
}

// The server would drop the connection for it: the line is not sent at all.
TEST_F(MendedFaultsRealInput, RConCommandTooLongForTheServerIsNotSentAndTheConnectionStays)
{
    ASSERT_NO_FATAL_FAILURE(Start(m_server.RConPort(), "rcon"));
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("F3", m_server));

    // Typed as SendCommand does, the long part quicker: one letter the
    // keyboard has, thousands of times.
    ASSERT_TRUE(ClickOn(&WindowView::commandBox) && PressKey("ctrl+a") && TypeText("echo "));
    ASSERT_TRUE(TabTo(&WindowView::argumentField));
    ASSERT_TRUE(TypeIntoArgumentField(LONG_ARGUMENT))
        << View().argumentField.text.size() << " letters typed";
    ASSERT_TRUE(PressKey("Return"));
    EXPECT_TRUE(WaitForStatusLine(COMMAND_TOO_LONG));
    EXPECT_FALSE(PollUntil([&] { return m_server.CountRConCommands() > 0; }, NOTHING_SENT_MS));
    Screenshot("not-sent");

    SendCommand("echo ", "short");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "echo short")));
    EXPECT_TRUE(WaitForAnswers("short\n"));
    EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_BAD_SIZE));
    EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_CLOSED));
}

// The first MiB is shown, a line says how much was dropped, and the window
// and the connection go on answering.
TEST_F(MendedFaultsRealInput, HugeRConAnswerIsCutAtTheBoundAndTheConnectionStays)
{
    ASSERT_NO_FATAL_FAILURE(Start(m_server.RConPort(), "rcon"));
    ASSERT_NO_FATAL_FAILURE(ConnectRCon("F3", m_server));

    SendCommand("test_big ", std::to_string(HUGE_ANSWER_BYTES));
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "test_big 67108864")));
    // Read by its ends until it is there: each whole read would hand over a MiB.
    ReadLongTextsByTheirEnds(READ_ENDS);
    ASSERT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        {
            return view.sendButton.enabled &&
                   view.answers.TextEnd(READ_ENDS).find("not kept") != std::string::npos;
        },
        HUGE_ANSWER_PATIENCE))
        << "the answer never ended";
    ReadLongTextsByTheirEnds(0);
    const std::string cut = BigAnswerSlice(0, KEPT_ANSWER_BYTES) + HUGE_ANSWER_CUT;
    EXPECT_TRUE(AnswersText() == cut) << "not the answer's first MiB and the line after it";
    Screenshot("cut");

    SendCommand("echo ", "after");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(3, "echo after")));
    EXPECT_TRUE(WaitUntilShown([&](const WindowView& view)
                               { return view.answers.text == cut + "after\n"; }));
    EXPECT_EQ(StatusLineText(), "");
    EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_CLOSED));
}

// A netport server that hung up in the middle of a line; the next server's
// first answer starts a line of its own.
TEST_F(MendedFaultsRealInput, NextConnectionTextStartsALineOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(
        Start(m_server.NetportPort(), "netport",
              "127.0.0.1 " + std::to_string(m_server.RConPort()) + " rcon Same box\n"));
    ASSERT_NO_FATAL_FAILURE(ConnectNetport());
    SendCommand("test_cut", "");
    ASSERT_TRUE(WaitForLogLine(LOG_NETPORT_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("Connection lost."));
    // The first 7 bytes of "cut short\n".
    EXPECT_TRUE(WaitForAnswers("cut sho"));

    ASSERT_NO_FATAL_FAILURE(ConnectRCon("ctrl+1", m_server));
    SendCommand("echo ", "after");
    EXPECT_TRUE(WaitForAnswers("cut sho\nafter\n"));
    Screenshot("next-line");
}

// Port 0 names no server: the line is skipped like any other bad line, and
// Ctrl+1 is the first good one.
TEST_F(MendedFaultsRealInput, ServerListLineWithPortZeroIsSkipped)
{
    const std::string servers = "127.0.0.1 0 rcon Nowhere\n"
                                "127.0.0.1 " +
                                std::to_string(m_server.RConPort()) + " rcon Good one\n";
    ASSERT_NO_FATAL_FAILURE(Start(m_server.RConPort(), "rcon", servers));
    EXPECT_TRUE(WaitForStatusLine("servers.txt: line 1 skipped (host, port, console word, name)."));

    ASSERT_NO_FATAL_FAILURE(ConnectRCon("ctrl+1", m_server));
    EXPECT_TRUE(WaitUntilShown([](const WindowView& view)
                               { return view.title == "Veltrane (rcon Mode) - Good one"; }))
        << View().title;
}
