// The Windows program as a fresh unpack of the zip leaves it: the example
// config under its shipped name is not read, so Connect asks for the server.
#include "net/RConPacket.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/wine/WineFixture.h"

namespace
{
using WineNoConfig = WineFixture;
} // namespace

TEST_F(WineNoConfig, ExampleConfigIsNotReadAndConnectAsksForModeHostAndPort)
{
    const std::string example =
        FileContents(std::string(VELTRANE_SOURCE_DIR) + "/resources/config.example.txt");
    ASSERT_FALSE(example.empty());
    ASSERT_NO_FATAL_FAILURE(
        StartProgram(std::nullopt, std::nullopt, MAIN_TITLE, {{"config.example.txt", example}}));
    ASSERT_TRUE(Inspect().found);
    EXPECT_TRUE(Main().commandBox.items.empty());

    PressOnMain("F3");
    // "Use rcon?": Enter takes the default, Yes.
    const unsigned long modeDialog = FocusDialog("No config file");
    ASSERT_NE(modeDialog, 0u);
    ASSERT_TRUE(PressKey("Return"));

    ASSERT_NE(FocusDialog("No config file", modeDialog), 0u);
    ASSERT_TRUE(TypeText("127.0.0.1") && PressKey("Return"));

    // The port field comes with a number in it: cleared first.
    ASSERT_NE(FocusDialog("No config File"), 0u);
    ASSERT_TRUE(PressKey("End"));
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(PressKey("BackSpace"));
    ASSERT_TRUE(TypeText(std::to_string(m_server.RConPort())) && PressKey("Return"));

    ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
    EXPECT_TRUE(m_server.WaitForLogLine(
        "rcon-auth id=1 size=" + std::to_string(m_server.Password().size() + RCON_MIN_PACKET_SIZE) +
            " password=match",
        WINE_WAIT_MS));
}
