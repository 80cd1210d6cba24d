// The Windows program in netport mode under Wine: login and a command byte
// for byte, the answer shown, Disconnect, Quit from the menu.
#include <sys/wait.h>

#include "net/NetportLine.h"
#include "tests/wine/WineFixture.h"

namespace
{
using WineNetport = WineFixture;
} // namespace

TEST_F(WineNetport, LoginCommandAnswerDisconnectAndQuitFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(
        StartProgram(ConfigText(m_server.NetportPort(), "netport"), "status\nsay\n", MAIN_TITLE));
    ASSERT_TRUE(Inspect().found);
    EXPECT_EQ(m_facts.title, MAIN_TITLE);
    EXPECT_EQ(Main().commandBox.items, (std::vector<std::string>{"status ", "say "}));

    PressOnMain("F3");
    ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
    ASSERT_TRUE(m_server.WaitForLogLine("netport-login exact=yes password=match", WINE_WAIT_MS));
    EXPECT_TRUE(
        WaitUntil([](const MainControls& main)
                  { return main.sendButton.enabled && main.statusBar.text == "Connected."; }))
        << Main().statusBar.text;

    ASSERT_NO_FATAL_FAILURE(TabTo(MainControl::CommandBox));
    ASSERT_TRUE(TypeText("say "));
    ASSERT_NO_FATAL_FAILURE(TabTo(MainControl::ArgumentField));
    ASSERT_TRUE(TypeText("hello netport") && PressKey("Return"));
    EXPECT_TRUE(m_server.WaitForLogLine("netport-line hex=" +
                                            HexOf(BuildNetportCommandLine("say ", "hello netport")),
                                        WINE_WAIT_MS));
    EXPECT_TRUE(WaitUntil(
        [](const MainControls& main)
        { return main.answers.text.find("Console: hello netport") != std::string::npos; }))
        << Main().answers.text;
    EXPECT_EQ(m_server.CountLogLines("netport-login"), 1);

    PressOnMain("F4");
    EXPECT_TRUE(m_server.WaitForLogLine("netport-closed", WINE_WAIT_MS));
    EXPECT_TRUE(
        WaitUntil([](const MainControls& main)
                  { return !main.sendButton.enabled && main.statusBar.text == "Disconnected."; }))
        << Main().statusBar.text;

    // Server, Quit: the menu by its mnemonics.
    PressOnMain("alt+s");
    ASSERT_TRUE(PressKey("q"));
    const int status = WaitForProgramExit();
    ASSERT_NE(status, -1) << "the program still runs after Server, Quit";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
