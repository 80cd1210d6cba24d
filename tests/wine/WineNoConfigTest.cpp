// The Windows program as a fresh unpack of the zip leaves it: the example
// config under its shipped name is not read, so Connect asks for the server.
#include "tests/desktop/Files.h"
#include "tests/desktop/ProgramFixture.h"

namespace
{
using WineNoConfig = WineProgramTest;
} // namespace

TEST_F(WineNoConfig, ExampleConfigIsNotReadAndConnectAsksForModeHostAndPort)
{
    const std::string example =
        FileContents(std::string(VELTRANE_SOURCE_DIR) + "/resources/config.example.txt");
    ASSERT_FALSE(example.empty());
    ASSERT_NO_FATAL_FAILURE(StartProgram({{}, {}, {{"config.example.txt", example}}}, MAIN_TITLE));
    const WindowView view = View();
    EXPECT_TRUE(view.commandBox.found);
    EXPECT_TRUE(view.commandBox.items.empty());

    PressOnMain("F3");
    // "Use rcon?": Enter takes the default, Yes.
    const unsigned long modeDialog = FocusDialog(MODE_DIALOG);
    ASSERT_NE(modeDialog, 0u);
    ASSERT_TRUE(PressKey("Return"));

    ASSERT_NE(FocusDialog(HOST_DIALOG, modeDialog), 0u);
    ASSERT_TRUE(TypeText("127.0.0.1") && PressKey("Return"));

    // The port field comes with a number in it: cleared first.
    ASSERT_NE(FocusDialog(PORT_DIALOG), 0u);
    ASSERT_TRUE(PressKey("End"));
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(PressKey("BackSpace"));
    ASSERT_TRUE(TypeText(std::to_string(m_server.RConPort())) && PressKey("Return"));

    ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
    EXPECT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
}
