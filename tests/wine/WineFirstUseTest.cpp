// First use of the Windows program under Wine, where its controls are the
// system's own: Tab from the command box, and the answers pane's font.
#include "tests/desktop/ProgramFixture.h"

namespace
{
// Connects over RCon to the test server and counts the packet ids the server logs, so each sent
// command can be matched to its log line.
class WineFirstUse : public WineProgramTest
{
protected:
    void ConnectOverRCon()
    {
        ASSERT_NO_FATAL_FAILURE(
            StartAndPressConnect({ConfigText(m_server.RConPort(), "rcon")}, MAIN_TITLE_RCON));
        ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
        ASSERT_TRUE(WaitForStatusLine("RCON connected."));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    void SendAndWait(const std::string& command, const std::string& argument)
    {
        SendCommand(command, argument);
        // The command is finished only once the server has logged it and Send is enabled again, so
        // the next step never overlaps it.
        ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(m_nextPacketId++, command + argument)));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    // Starts at 2, since the password's packet is logged as 1. Each command sent afterwards takes
    // the next id: say 2, changelevel 3, then 4 and 5 for the two width lines.
    int m_nextPacketId = 2;
};
} // namespace

TEST_F(WineFirstUse, TabFromTheCommandBoxSelectsTheArgumentAndTheFontIsOfFixedWidth)
{
    ASSERT_NO_FATAL_FAILURE(ConnectOverRCon());
    ASSERT_NO_FATAL_FAILURE(SendAndWait("say ", "Server restarts in 5 minutes"));
    ASSERT_TRUE(ClickOn(&WindowView::commandBox));
    // ctrl+a selects the command box's text so the typed command replaces it. The argument field
    // keeps the text of the previous say.
    ASSERT_TRUE(PressKey("ctrl+a") && TypeText("changelevel "));
    ASSERT_TRUE(PressKey("Tab"));
    ASSERT_TRUE(WaitForFocusOn(&WindowView::argumentField));
    // Tab must land on the argument field with its whole previous text selected, so typing
    // replaces it, as the logged "changelevel de_dust2" shows.
    EXPECT_EQ(View().argumentField.SelectedText(), "Server restarts in 5 minutes");
    ASSERT_TRUE(TypeText("de_dust2") && PressKey("Return"));
    ASSERT_TRUE(WaitForLogLine(LogLineForRConCommand(m_nextPacketId++, "changelevel de_dust2")));
    ASSERT_TRUE(WaitForSendEnabled(true));

    // Ten narrow letters take the width of ten wide ones.
    int widths[2] = {-1, -1};
    const char* const lines[2] = {"iiiiiiiiii", "MMMMMMMMMM"};
    for (int i = 0; i < 2; ++i)
    {
        // Emptying the pane first makes its text exactly the echoed line, so the measured width is
        // that line's alone.
        PressOnMain("ctrl+l");
        ASSERT_TRUE(
            WaitUntilShown([](const WindowView& view) { return view.answers.text.empty(); }));
        ASSERT_NO_FATAL_FAILURE(SendAndWait("test_bytewise ", lines[i]));
        ASSERT_TRUE(
            WaitUntilShown([&](const WindowView& view) { return view.answers.text == lines[i]; }));
        widths[i] = View().answers.textWidth;
    }
    EXPECT_GT(widths[0], 0);
    // Ten i's as wide as ten M's means a fixed-width font. The -1 start makes the first check fail
    // when no width was read.
    EXPECT_EQ(widths[0], widths[1]);
}
