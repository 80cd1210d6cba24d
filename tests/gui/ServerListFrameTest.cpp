// The Connect to list of servers.txt: one server at a time, each in its own
// mode, the title naming it while connected, and Connect still meaning
// config.txt's server.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"

namespace
{
class ServerListFrameTest : public ControllerTest
{
protected:
    // The Server menu's Connect to list, empty when the frame has none.
    std::vector<wxMenuItem*> ListedItems()
    {
        const wxMenuItem* connectTo = m_frame->m_serverMenu->FindItemByPosition(1);
        if (!connectTo->IsSubMenu())
            return {};
        const wxMenuItemList& items = connectTo->GetSubMenu()->GetMenuItems();
        return std::vector<wxMenuItem*>(items.begin(), items.end());
    }

    void Choose(size_t index) { m_frame->Menu(ListedItems().at(index)->GetId()); }
};
} // namespace

TEST_F(ServerListFrameTest, EachListedServerInItsModeOneAtATime)
{
    TestServer alpha, beta, configured;
    m_folder.Write("servers.txt", "# test servers\n"
                                  "127.0.0.1 " +
                                      std::to_string(alpha.RConPort()) +
                                      " rcon  Alpha & Co\n"
                                      "127.0.0.1 27015 telnet Wrong mode\n"
                                      "127.0.0.1\t" +
                                      std::to_string(beta.NetportPort()) +
                                      "\tnetport\tBeta  two\n");
    FrameProbe& frame = MakeFrame(ConfigText(configured.RConPort(), "rcon"));
    EXPECT_EQ(frame.Status(), "servers.txt: line 3 skipped (host, port, console word, name).");
    const std::vector<wxMenuItem*> items = ListedItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetItemLabel(),
              "Alpha && Co  (127.0.0.1:" + std::to_string(alpha.RConPort()) + " rcon)\tCtrl+1");
    EXPECT_EQ(items[1]->GetItemLabel(),
              "Beta  two  (127.0.0.1:" + std::to_string(beta.NetportPort()) + " netport)\tCtrl+2");

    // The second, a netport server: its mode, its password prompt, its name in the title.
    m_dialogs.AnswerPassword(wxString::FromUTF8(beta.Password()));
    Choose(1);
    EXPECT_EQ(m_dialogs.asked.back().message, "Please enter NetCon password for 127.0.0.1");
    EXPECT_EQ(frame.Status(), "Connected.");
    EXPECT_TRUE(beta.WaitForLogLine(NetportLoginLogLine(true, true), 3000));
    EXPECT_EQ(frame.GetTitle(), "Veltrane - Beta  two");

    // Never two servers at once through the list.
    const size_t asked = m_dialogs.asked.size();
    Choose(0);
    EXPECT_EQ(frame.Status(), "Can't connect: Already connected.");
    EXPECT_EQ(m_dialogs.asked.size(), asked);
    EXPECT_FALSE(alpha.HasLogLine(LOG_RCON_ACCEPT));

    frame.Disconnect();
    EXPECT_EQ(frame.Status(), "Disconnected.");
    EXPECT_EQ(frame.GetTitle(), "Veltrane (rcon Mode)");

    // The first, over rcon; a command reaches that server only.
    m_dialogs.AnswerPassword(wxString::FromUTF8(alpha.Password()));
    Choose(0);
    EXPECT_EQ(frame.Status(), "RCON connected.");
    EXPECT_EQ(frame.GetTitle(), "Veltrane (rcon Mode) - Alpha & Co");
    frame.m_commandCombo->SetValue("echo ");
    frame.m_argumentText->ChangeValue("to-alpha");
    frame.Send();
    EXPECT_TRUE(frame.m_answerText->GetValue().Contains("to-alpha\n"));
    EXPECT_EQ(alpha.CountLogLines("rcon-packet id=2 type=2 size=23 "), 1);
    EXPECT_FALSE(configured.HasLogLine(LOG_RCON_ACCEPT));
    frame.Disconnect();
    EXPECT_EQ(frame.GetTitle(), "Veltrane (rcon Mode)");

    // Connect means config.txt's server again.
    m_dialogs.AnswerPassword(wxString::FromUTF8(configured.Password()));
    frame.Connect();
    EXPECT_EQ(frame.Status(), "RCON connected.");
    EXPECT_EQ(configured.CountLogLines(LogLineForRConAuth(3, configured.Password(), true)), 1);
    EXPECT_EQ(frame.GetTitle(), "Veltrane (rcon Mode)");
}

// The title names the server only while connected to it: a failed attempt
// and a lost connection leave the title the window had before.
TEST_F(ServerListFrameTest, TitleNamesTheServerOnlyWhileConnected)
{
    TestServer server;
    int closedPort;
    {
        TestServer gone;
        closedPort = gone.NetportPort();
    }
    m_folder.Write("servers.txt", "127.0.0.1 " + std::to_string(closedPort) +
                                      " netport Gone\n"
                                      "127.0.0.1 " +
                                      std::to_string(server.NetportPort()) + " netport Here\n");
    FrameProbe& frame = MakeFrame();
    EXPECT_EQ(frame.Status(), "");
    Choose(0);
    EXPECT_EQ(frame.Status(), "Unable to connect.");
    EXPECT_EQ(frame.GetTitle(), "Veltrane");

    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    Choose(1);
    EXPECT_EQ(frame.GetTitle(), "Veltrane - Here");
    ASSERT_TRUE(server.WaitForLogLine(LOG_NETPORT_LOGIN, 3000));
    frame.m_commandCombo->SetValue("test_close");
    frame.Send();
    EXPECT_TRUE(PumpUntil([&] { return frame.Status() == "Connection lost."; }));
    EXPECT_EQ(frame.GetTitle(), "Veltrane");
}

TEST_F(ServerListFrameTest, NoListWithoutUsableLines)
{
    m_folder.Write("servers.txt", "only-a-host\n");
    MakeFrame();
    EXPECT_TRUE(ListedItems().empty());
    EXPECT_EQ(m_frame->Status(), "servers.txt: line 1 skipped (host, port, console word, name).");
}
