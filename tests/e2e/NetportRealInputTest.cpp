// The program in netport mode, driven from outside as a user drives it.
#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"
#include "tools/testserver/core/Hex.h"

namespace
{
const char* const COMMANDS = "status\nsay\nusers\n";

// The one command line whose bytes are written out: a line feed, "echo ",
// "first-typed-line", a line feed and a NUL. Elsewhere the line is made from
// the command typed.
const char* const ECHO_FIRST_LINE = "0a"
                                    "6563686f20"
                                    "66697273742d74797065642d6c696e65"
                                    "0a00";

// "say" typed by hand and "hello", written out: a line feed, "say", the one
// space that joins them, "hello", a line feed and a NUL.
const char* const SAY_HELLO_LINE = "0a"
                                   "736179"
                                   "20"
                                   "68656c6c6f"
                                   "0a00";

class NetportRealInput : public NativeProgramTest
{
protected:
    // F3, the password, Enter: the login line, then Send enabled. Keys only.
    void Connect()
    {
        ASSERT_NO_FATAL_FAILURE(StartAndPressConnect(
            {ConfigText(m_server.NetportPort(), "netport"), COMMANDS}, MAIN_TITLE));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(NetportLoginLogLine(true, true)));
        ASSERT_TRUE(WaitForStatusLine("Connected."));
        ASSERT_TRUE(WaitForSendEnabled(true));
        Screenshot("connected");
    }

    // The command line as the server logs it.
    bool WaitForCommandLine(const std::string& command, const std::string& argument)
    {
        return WaitForLogLine(LogLineForNetportCommand(command, argument));
    }

    bool WaitForLabel(ControlOf label, const std::string& text)
    {
        return WaitUntilShown([&](const WindowView& view) { return (view.*label).text == text; });
    }
};
} // namespace

// An admin who never touches the answers pane sees every answer there; one
// who clicks into it to read sees nothing new until leaving it again.
TEST_F(NetportRealInput, KeyboardSessionShowsEveryAnswerAndTheFocusedPanePausesOutput)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_TRUE(WaitForFocusOn(&WindowView::commandBox)) << "the focus is not in the command box";

    ASSERT_TRUE(PressKey("F5"));
    EXPECT_TRUE(WaitForCommandLine("status", ""));
    EXPECT_TRUE(WaitForLabel(&WindowView::hostnameLabel, "hostname: Veltrane Test Server"));
    EXPECT_TRUE(WaitForAnswersContaining("players : 5 (16 max)"));

    // Typed where the focus already is: the command box, Tab, the argument,
    // and the keypad's Enter.
    ASSERT_TRUE(PressKey("ctrl+a") && TypeText("echo ") && TabTo(&WindowView::argumentField) &&
                TypeText("first-typed-line") && PressKey("KP_Enter"));
    std::string line;
    ASSERT_TRUE(BytesFromHex(ECHO_FIRST_LINE, line));
    EXPECT_TRUE(WaitForLogLine(NetportLineLogLine(line)));
    EXPECT_TRUE(WaitForAnswersContaining("first-typed-line\n"));
    SendCommand("changelevel ", "cs_office");
    EXPECT_TRUE(WaitForCommandLine("changelevel ", "cs_office"));
    Screenshot("answers-shown");

    ASSERT_TRUE(ClickOn(&WindowView::answers));
    const std::string beforePause = AnswersText();
    ASSERT_TRUE(PressKey("F5"));
    EXPECT_TRUE(WaitForLabel(&WindowView::mapLabel, "map     : cs_office at: 0 x, 0 y, 0 z"));
    EXPECT_EQ(AnswersText(), beforePause) << "text arrived in the focused pane";
    Screenshot("paused");

    SendCommand("echo ", "after-the-pause");
    EXPECT_TRUE(WaitForAnswersContaining("after-the-pause\n"));
    // What came while the pane had the focus is shown once it left, in order.
    const std::string answers = AnswersText();
    const size_t heldStatus = answers.find("cs_office at", beforePause.size());
    EXPECT_NE(heldStatus, std::string::npos) << answers;
    EXPECT_LT(heldStatus, answers.find("after-the-pause\n", beforePause.size()));
    EXPECT_EQ(m_server.CountLogLines(LOG_NETPORT_LOGIN), 1);
}

// A byte that could begin a UTF-8 character but is never continued is shown
// once the server stays quiet, and when it closes the connection.
TEST_F(NetportRealInput, UncontinuedCharacterStartIsShownAfterSilenceAndAtTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    // "café" and "naïve" in ISO-8859-1, each ending on a possible lead byte.
    SendCommand("test_raw ", "636166E9");
    EXPECT_TRUE(WaitForAnswersContaining("caf\xC3\xA9"));
    SendCommand("test_rawclose ", "6E61EF");
    ASSERT_TRUE(WaitForLogLine(LOG_NETPORT_CLOSED));
    EXPECT_TRUE(WaitForAnswersContaining("na\xC3\xAF"));
    EXPECT_TRUE(WaitForStatusLine("Connection lost."));
    EXPECT_TRUE(WaitForSendEnabled(false));
    Screenshot("shown");
}

TEST_F(NetportRealInput, ServerClosingLeavesTheProgramRunningWithSendDisabled)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("test_close", "");
    ASSERT_TRUE(WaitForLogLine(LOG_NETPORT_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("Connection lost."));
    EXPECT_TRUE(WaitForSendEnabled(false));
    Screenshot("connection-lost");

    const size_t linesBefore = m_server.LogLines().size();
    SendCommand("say ", "anyone?");
    // Nothing must come: the log is watched for a while.
    EXPECT_FALSE(
        PollUntil([&] { return m_server.LogLines().size() != linesBefore; }, NOTHING_SENT_MS));
    EXPECT_TRUE(ProgramRunning());
    EXPECT_FALSE(SendEnabled());
    EXPECT_EQ(StatusLineText(), "Connection lost.");
    Screenshot("enter-after-loss");
}

// Up and Down in the argument field recall the lines sent in this session.
TEST_F(NetportRealInput, UpAndDownRecallSentLinesAndARecalledLineIsSentAsEdited)
{
    ASSERT_NO_FATAL_FAILURE(
        StartProgram({ConfigText(m_server.NetportPort(), "netport"), COMMANDS}, MAIN_TITLE));
    // Refused by the disabled Send button: never remembered.
    SendCommand("kickid ", "refused");

    PressOnMain("F3");
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForSendEnabled(true));
    const std::pair<const char*, const char*> sent[] = {
        {"echo ", "one"}, {"say ", "two"}, {"echo ", "three"}};
    for (const auto& [command, argument] : sent)
    {
        SendCommand(command, argument);
        ASSERT_TRUE(WaitForCommandLine(command, argument));
    }
    ASSERT_TRUE(PressKey("ctrl+a") && TypeText("draft"));

    const auto fieldsAre = [&](const std::string& command, const std::string& argument)
    {
        return WaitUntilShown(
            [&](const WindowView& view)
            {
                return view.commandBox.found && view.commandBox.text == command &&
                       view.argumentField.found && view.argumentField.text == argument;
            });
    };
    for (int i = 2; i >= 0; --i)
    {
        ASSERT_TRUE(PressKey("Up"));
        EXPECT_TRUE(fieldsAre(sent[i].first, sent[i].second)) << "Up " << 3 - i;
    }
    ASSERT_TRUE(PressKey("Up")); // nothing older: the refused line was not kept
    EXPECT_TRUE(fieldsAre("echo ", "one"));
    for (int i = 1; i <= 2; ++i)
    {
        ASSERT_TRUE(PressKey("Down"));
        EXPECT_TRUE(fieldsAre(sent[i].first, sent[i].second)) << "Down " << i;
    }
    ASSERT_TRUE(PressKey("Down"));
    EXPECT_TRUE(fieldsAre("echo ", "draft"));
    Screenshot("browsed");

    ASSERT_TRUE(PressKey("Up") && PressKey("Up"));
    EXPECT_TRUE(fieldsAre("say ", "two"));
    ASSERT_TRUE(PressKey("End") && TypeText(" edited") && PressKey("Return"));
    EXPECT_TRUE(WaitForCommandLine("say ", "two edited"));
    ASSERT_TRUE(PressKey("Up"));
    EXPECT_TRUE(fieldsAre("say ", "two edited"));
}

TEST_F(NetportRealInput, TypedCommandWordIsJoinedToItsArgumentByOneSpace)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("say", "hello");
    std::string line;
    ASSERT_TRUE(BytesFromHex(SAY_HELLO_LINE, line));
    EXPECT_TRUE(WaitForLogLine(NetportLineLogLine(line)));
    EXPECT_TRUE(WaitForAnswersContaining("Console: hello"));
}

// With NumLock off (Xvfb starts so) the keypad's arrows send keys of their
// own; they recall the history as Up and Down do and move no focus, so the
// answers pane, never focused, goes on showing netport text.
TEST_F(NetportRealInput, KeypadArrowsRecallLinesAndKeepTheFocusInTheArgumentField)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    for (const char* argument : {"older", "newer"})
    {
        SendCommand("echo ", argument);
        ASSERT_TRUE(WaitForCommandLine("echo ", argument));
    }
    ASSERT_TRUE(WaitForFocusOn(&WindowView::argumentField));

    const std::pair<const char*, const char*> presses[] = {
        {"KP_Up", "newer"}, {"KP_Up", "older"}, {"KP_Down", "newer"}};
    for (const auto& [key, argument] : presses)
    {
        ASSERT_TRUE(PressKey(key));
        EXPECT_TRUE(WaitUntilShown(
            [&](const WindowView& view)
            {
                return view.commandBox.text == "echo " && view.argumentField.text == argument &&
                       view.argumentField.focused;
            }))
            << key << " to \"" << argument << "\"";
    }
    EXPECT_FALSE(View().answers.focused);
    Screenshot("recalled");

    ASSERT_TRUE(PressKey("ctrl+a") && TypeText("latest") && PressKey("Return"));
    EXPECT_TRUE(WaitForCommandLine("echo ", "latest"));
    EXPECT_TRUE(WaitForAnswersContaining("latest\n"));
}
