// The Windows program in rcon mode under Wine, from its first window to Quit.
#include <sys/wait.h>

#include "net/RConPacket.h"
#include "tests/wine/IconPixels.h"
#include "tests/wine/WineFixture.h"

namespace
{
const char* const COMMANDS = "status\nsay\nkickid\n";

std::string RConPacketLogLine(int id, const std::string& body)
{
    return "rcon-packet id=" + std::to_string(id) +
           " type=" + std::to_string(SERVERDATA_EXECCOMMAND) +
           " size=" + std::to_string(body.size() + RCON_MIN_PACKET_SIZE) +
           " hex=" + HexOf(EncodeRConPacket(id, SERVERDATA_EXECCOMMAND, body));
}

using WineRCon = WineFixture;
} // namespace

TEST_F(WineRCon, WindowStartUpFilesConnectCommandStatusKickDisconnectAndQuit)
{
    // The window as it opens: title, size and every control, with the
    // start-up files read from the executable's folder.
    ASSERT_NO_FATAL_FAILURE(
        StartProgram(ConfigText(m_server.RConPort(), "rcon"), COMMANDS, MAIN_TITLE_RCON));
    ASSERT_TRUE(Inspect().found);
    EXPECT_EQ(m_facts.title, MAIN_TITLE_RCON);
    EXPECT_EQ(m_facts.width, 600);
    EXPECT_EQ(m_facts.height, 500);
    // The window's icon is the 32 x 32 image of the icon group "aaaa".
    const std::vector<uint32_t> icon =
        IcoImage(std::string(VELTRANE_SOURCE_DIR) + "/resources/veltrane.ico", 32);
    ASSERT_EQ(icon.size(), 32u * 32u);
    EXPECT_TRUE(WindowIconImage(m_mainWindow, 32) == icon) << "not the icon of resource aaaa";
    {
        const MainControls main = Main();
        EXPECT_EQ(main.infoBox.text, "Server Info");
        EXPECT_EQ(main.hostnameLabel.text, "hostname: ?");
        EXPECT_EQ(main.mapLabel.text, "map: ?");
        EXPECT_EQ(main.playersLabel.text, "players: ?");
        EXPECT_EQ(main.spareLabel.kind, "Static");
        EXPECT_EQ(main.spareLabel.text, "");
        EXPECT_EQ(main.playerChoice.kind, "ComboBox");
        EXPECT_TRUE(main.playerChoice.items.empty());
        EXPECT_EQ(main.kickButton.text, "kick");
        EXPECT_FALSE(main.kickButton.enabled);
        EXPECT_EQ(main.banButton.text, "ban");
        EXPECT_FALSE(main.banButton.enabled);
        EXPECT_EQ(main.answersBox.text, "Server Answers");
        EXPECT_EQ(main.answers.kind, "Edit");
        EXPECT_EQ(main.answers.text, "");
        EXPECT_EQ(main.commandsBox.text, "Server Commands");
        EXPECT_EQ(main.commandBox.items, (std::vector<std::string>{"status ", "say ", "kickid "}));
        EXPECT_EQ(main.argument.kind, "Edit");
        EXPECT_EQ(main.sendButton.text, "Send");
        EXPECT_FALSE(main.sendButton.enabled);
        EXPECT_EQ(main.statusBar.text, "");
    }

    // F3 asks only for the password: host and port came from config.txt.
    PressOnMain("F3");
    ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
    ASSERT_TRUE(m_server.WaitForLogLine(
        "rcon-auth id=1 size=" + std::to_string(m_server.Password().size() + RCON_MIN_PACKET_SIZE) +
            " password=match",
        WINE_WAIT_MS));
    EXPECT_TRUE(
        WaitUntil([](const MainControls& main)
                  { return main.sendButton.enabled && main.statusBar.text == "RCON connected."; }))
        << Main().statusBar.text;

    // A command typed into the two fields and sent with Enter.
    ASSERT_NO_FATAL_FAILURE(TabTo(MainControl::CommandBox));
    ASSERT_TRUE(TypeText("say "));
    ASSERT_NO_FATAL_FAILURE(TabTo(MainControl::ArgumentField));
    ASSERT_TRUE(TypeText("hello wine") && PressKey("Return"));
    EXPECT_TRUE(m_server.WaitForLogLine(RConPacketLogLine(2, "say hello wine"), WINE_WAIT_MS));
    EXPECT_TRUE(WaitUntil(
        [](const MainControls& main)
        {
            return main.sendButton.enabled &&
                   main.answers.text.find("Console: hello wine") != std::string::npos;
        }))
        << Main().answers.text;

    // GetStatus fills the labels and the player list; a UTF-8 name reads right,
    // and a name is cut at a quote inside it.
    PressOnMain("F5");
    EXPECT_TRUE(m_server.WaitForLogLine(RConPacketLogLine(3, "status"), WINE_WAIT_MS));
    EXPECT_TRUE(WaitUntil([](const MainControls& main)
                          { return main.sendButton.enabled && !main.playerChoice.items.empty(); }));
    {
        const MainControls main = Main();
        EXPECT_EQ(main.hostnameLabel.text, "hostname: Veltrane Test Server");
        EXPECT_EQ(main.mapLabel.text.rfind("map     : de_dust2", 0), 0u) << main.mapLabel.text;
        EXPECT_EQ(main.playersLabel.text.rfind("players : 5 (", 0), 0u) << main.playersLabel.text;
        EXPECT_EQ(main.playerChoice.items,
                  (std::vector<std::string>{
                      "STEAM_0:1:1001 \"Alice Smith\"",
                      "STEAM_0:0:1002 \"\xc3\x85sa \xd1\x85\xd0\xb0\xd0\xba\xd0\xb5\xd1\x80\"",
                      "STEAM_0:1:1003 \"Dr \"Q\" Who\"", "STEAM_0:0:1004 \"Bob\""}));
    }

    // The second player picked in the list, kick, Enter in the argument field:
    // kickid with her id. (Tab does not leave a drop-down list or a button
    // under Wine, so these are clicked where Windows says they are.)
    ClickOn(Main().playerChoice);
    for (int presses = 0; presses < 3 && Inspect().Nth("ComboBox", 0).selected < 1; ++presses)
        ASSERT_TRUE(PressKey("Down"));
    ASSERT_TRUE(PressKey("Return"));
    EXPECT_TRUE(WaitUntil([](const MainControls& main)
                          { return main.playerChoice.selected == 1 && main.kickButton.enabled; }));
    ClickOn(Main().kickButton);
    EXPECT_TRUE(
        WaitUntil([](const MainControls& main)
                  { return main.argument.text == "STEAM_0:0:1002 kicked by remote console"; }))
        << Main().argument.text;
    ClickOn(Main().argument);
    ASSERT_TRUE(PressKey("Return"));
    EXPECT_TRUE(m_server.WaitForLogLine(
        RConPacketLogLine(4, "kickid STEAM_0:0:1002 kicked by remote console"), WINE_WAIT_MS));

    // F4 closes the connection; Alt+F4 ends the program with status 0.
    EXPECT_TRUE(WaitUntil([](const MainControls& main) { return main.sendButton.enabled; }));
    PressOnMain("F4");
    EXPECT_TRUE(m_server.WaitForLogLine("rcon-closed", WINE_WAIT_MS));
    EXPECT_TRUE(WaitUntil(
        [](const MainControls& main)
        { return !main.sendButton.enabled && main.statusBar.text == "RCON disconnected."; }))
        << Main().statusBar.text;

    PressOnMain("alt+F4");
    const int status = WaitForProgramExit();
    ASSERT_NE(status, -1) << "the program still runs after Alt+F4";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
