// The program as an admin meets it on first use: where Tab goes, how
// answers stand in the pane, in which font, what About names, and the host
// dialog taking "host:port".
#include "tests/desktop/ProgramFixture.h"
#include "tests/support/TestTables.h"

namespace
{
const char* const RCON_CONNECTED = "RCON connected.";
// The About box's caption; the main window's title begins with the same word.
const char* const ABOUT_CAPTION = "Veltrane";

class FirstUse : public NativeProgramTest
{
protected:
    explicit FirstUse(std::vector<std::string> serverArgs = {})
        : NativeProgramTest(std::move(serverArgs))
    {
    }

    void ConnectOverRCon(const std::string& word, const std::string& title)
    {
        ASSERT_NO_FATAL_FAILURE(
            StartAndPressConnect({ConfigText(m_server.RConPort(), word)}, title));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForStatusLine(RCON_CONNECTED));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    // A command whose answer the pane then shows, its exchange over.
    void SendAndWait(const std::string& command, const std::string& argument)
    {
        SendCommand(command, argument);
        ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(m_nextPacketId++, command + argument)));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    int m_nextPacketId = 2;
};
} // namespace

// Tab from the command box lands in the argument field with its text
// selected, so the map typed next replaces the argument of the line before.
TEST_F(FirstUse, TabFromTheCommandBoxGoesToTheArgumentFieldAndTypingReplacesIt)
{
    ASSERT_NO_FATAL_FAILURE(ConnectOverRCon("rcon", MAIN_TITLE_RCON));
    ASSERT_NO_FATAL_FAILURE(SendAndWait("say ", "Server restarts in 5 minutes"));

    ASSERT_TRUE(ClickOn(&WindowView::commandBox));
    ASSERT_TRUE(PressKey("ctrl+a") && TypeText("changelevel "));
    ASSERT_TRUE(PressKey("Tab"));
    ASSERT_TRUE(WaitForFocusOn(&WindowView::argumentField));
    EXPECT_EQ(View().argumentField.SelectedText(), "Server restarts in 5 minutes");
    Screenshot("tabbed");
    ASSERT_TRUE(TypeText("de_dust2") && PressKey("Return"));
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(3, "changelevel de_dust2")));
}

struct JoiningCase
{
    const char* name;
    const char* game;
    const char* word;
    const char* title;
    std::string pane; // after two answers "abc" and "def", neither ending its line
};

class AnswerJoining : public FirstUse, public testing::WithParamInterface<JoiningCase>
{
protected:
    AnswerJoining() : FirstUse({"--game", GetParam().game}) {}
};

// A Minecraft answer starts a line of its own: Minecraft ends none of its
// answers with a line end. Source answers are joined as they came, byte for
// byte.
TEST_P(AnswerJoining, TwoAnswersWithoutLineEnds)
{
    const JoiningCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ConnectOverRCon(c.word, c.title));
    ASSERT_NO_FATAL_FAILURE(SendAndWait("test_bytewise ", "abc"));
    ASSERT_NO_FATAL_FAILURE(SendAndWait("test_bytewise ", "def"));
    EXPECT_TRUE(WaitUntilShown([&](const WindowView& view) { return view.answers.text == c.pane; }))
        << AnswersText();
    Screenshot("two-answers");
}

const JoiningCase JOINING_CASES[] = {
    {.name = "Source", .game = "csgo", .word = "rcon", .title = MAIN_TITLE_RCON, .pane = "abcdef"},
    {.name = "Minecraft",
     .game = "minecraft",
     .word = "minecraft",
     .title = "Veltrane (Minecraft)",
     .pane = "abc\ndef"},
};

INSTANTIATE_TEST_SUITE_P(Games, AnswerJoining, testing::ValuesIn(JOINING_CASES), CaseName);

// Status tables line up only in a font whose letters are all as wide: ten
// narrow letters take the width of ten wide ones.
TEST_F(FirstUse, TheAnswersPaneShowsTextInAFixedWidthFont)
{
    ASSERT_NO_FATAL_FAILURE(ConnectOverRCon("rcon", MAIN_TITLE_RCON));
    int widths[2] = {-1, -1};
    const char* const lines[2] = {"iiiiiiiiii", "MMMMMMMMMM"};
    for (int i = 0; i < 2; ++i)
    {
        PressOnMain("ctrl+l");
        ASSERT_TRUE(
            WaitUntilShown([](const WindowView& view) { return view.answers.text.empty(); }));
        ASSERT_NO_FATAL_FAILURE(SendAndWait("test_bytewise ", lines[i]));
        ASSERT_TRUE(
            WaitUntilShown([&](const WindowView& view) { return view.answers.text == lines[i]; }));
        widths[i] = View().answers.textWidth;
    }
    EXPECT_GT(widths[0], 0);
    EXPECT_EQ(widths[0], widths[1]);
}

// About's last line names the version the build carries.
TEST_F(FirstUse, AboutNamesTheVersion)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, MAIN_TITLE));
    PressOnMain("F1");
    ASSERT_NE(FocusDialog(ABOUT_CAPTION), 0u);
    Screenshot("about");
    const std::string version =
        std::string("Veltrane ") + VELTRANE_PROJECT_VERSION + ", wxWidgets ";
    bool named = false;
    for (const std::string& label : DialogLabels())
        named = named || label.find(version) != std::string::npos;
    EXPECT_TRUE(named) << "no label of the About box names \"" << version << "\"";
    ASSERT_TRUE(PressKey("Return"));
    WaitForMainFocus();
}

namespace
{
class TypedHostAndPort : public NativeProgramTest
{
protected:
    // F3 without config.txt, Yes for rcon, `host` typed in the host dialog;
    // the port dialog stands open next.
    void AskWithHost(const std::string& host)
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, MAIN_TITLE));
        PressOnMain("F3");
        const unsigned long modeDialog = FocusDialog(MODE_DIALOG);
        ASSERT_NE(modeDialog, 0u);
        ASSERT_TRUE(PressKey("Return"));
        ASSERT_NE(FocusDialog(HOST_DIALOG, modeDialog), 0u);
        ASSERT_TRUE(TypeText(host) && PressKey("Return"));
        ASSERT_NE(FocusDialog(PORT_DIALOG), 0u);
        Screenshot("port-asked");
    }
};
} // namespace

// "host:port" fills the port question, which Enter then takes as it stands.
TEST_F(TypedHostAndPort, ThePortQuestionShowsThePortTyped)
{
    ASSERT_NO_FATAL_FAILURE(AskWithHost("127.0.0.1:" + std::to_string(m_server.RConPort())));
    ASSERT_TRUE(PressKey("Return"));
    EnterPassword(m_server.Password());
    EXPECT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    EXPECT_TRUE(WaitForStatusLine(RCON_CONNECTED));
}

// The host part keeps every rule of a host alone: "10.1" is no address.
TEST_F(TypedHostAndPort, AHostPartThatIsNoAddressIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(AskWithHost("10.1:" + std::to_string(m_server.RConPort())));
    ASSERT_TRUE(PressKey("Return"));
    WaitForMainFocus();
    EXPECT_TRUE(WaitForStatusLine("Unable to connect."));
    EXPECT_TRUE(DialogLabels().empty()) << "a password was asked for";
    EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_ACCEPT));
}
