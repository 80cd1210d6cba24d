// Connecting and disconnecting in both modes, against the substitute server.
#include <wx/button.h>

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "tests/desktop/TestPasswords.h"
#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/TestTables.h"
#include "wire/RConPacket.h"

namespace
{
// The prompts name the address the host resolved to, so a config naming localhost expects this
// same text, as the host-name test below shows.
const char RCON_PASSWORD_PROMPT[] = "Please enter RCON password for 127.0.0.1";
const char NETPORT_PASSWORD_PROMPT[] = "Please enter NetCon password for 127.0.0.1";
} // namespace

// With a config file the mode, host and port come from it, so the password is the one question;
// its caption stays empty.
TEST_F(ControllerTest, RConConnectWithConfigAsksOnlyThePassword)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);

    ASSERT_EQ(m_dialogs.asked.size(), 1u);
    EXPECT_EQ(m_dialogs.asked[0].kind, "password");
    EXPECT_EQ(m_dialogs.asked[0].message, RCON_PASSWORD_PROMPT);
    EXPECT_EQ(m_dialogs.asked[0].caption, "");
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());
    EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 1));
    EXPECT_EQ(frame.GetTitle(), "Veltrane (rcon Mode)");
    // The login is the exchange with id 1, and the server must log it exactly once; commands after
    // it count on from 2.
    EXPECT_EQ(server.CountLogLines(LogLineForRConAuth(1, server.Password(), true)), 1);

    // A second Connect in the same mode asks nothing.
    frame.Connect();
    // The refusal comes before any question: the count of dialogs stays at the one password
    // prompt.
    EXPECT_EQ(frame.Status(), "Can't connect RCON: Already connected.");
    EXPECT_EQ(m_dialogs.asked.size(), 1u);

    frame.Disconnect();
    // Disconnect reports twice, and the order matters: "Disconnecting..." first, then the mode's
    // own closing line last.
    EXPECT_EQ(frame.messages.back(), "RCON disconnected.");
    EXPECT_EQ(frame.messages[frame.messages.size() - 2], "Disconnecting...");
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
    // The server's log is polled for up to 3000 ms, since it may see the close only after
    // Disconnect returns.
    EXPECT_TRUE(server.WaitForLogLine(LOG_RCON_CLOSED, 3000));
}

// One failed rcon login: the server's start arguments, which password is typed, and the status
// that must result.
struct RConOutcome
{
    // Printed by PrintTo and used by CaseName, so each case is named by it.
    const char* name;
    // Defaulted so that a case against a plain server can leave it out of its designated
    // initializer.
    std::vector<std::string> serverArgs = {};
    // True types the server's own password; false types "wrong".
    bool rightPassword;
    // Expected both as the final status and as a message shown exactly once.
    const char* message;
};

// Lets the test runner print a case by its name instead of its raw bytes.
void PrintTo(const RConOutcome& c, std::ostream* out)
{
    *out << c.name;
}

// ControllerTest gives the frame and scripted dialogs; the parameter interface adds one
// RConOutcome per run.
class RConOutcomeTest : public ControllerTest, public testing::WithParamInterface<RConOutcome>
{
};

TEST_P(RConOutcomeTest, ResultShownAndSendStaysDisabled)
{
    const RConOutcome& c = GetParam();
    // The server is started with this case's arguments, such as a ban or an auth behaviour.
    TestServer server(c.serverArgs);
    FrameProbe& frame = MakeFrame(ConfigText(server.RConPort(), "rcon"));
    m_dialogs.AnswerPassword(c.rightPassword ? wxString::FromUTF8(server.Password()) : "wrong");
    frame.Connect();
    frame.DrainEvents(); // a hang-up during the login is no lost connection
    EXPECT_EQ(frame.Status(), c.message);
    // Exactly once: draining the queue must not add a second report of the same failure.
    EXPECT_EQ(frame.CountMessage(c.message), 1);
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
    // Zero here: whatever the outcome, the server is left holding no rcon connection.
    EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 0));
    // The mode comes from the config, so the rcon title stays even though the login failed.
    EXPECT_EQ(frame.GetTitle(), "Veltrane (rcon Mode)");
}

// The two auth behaviours, a silent server and one that hangs up, both end as "Unable to
// connect.", while a ban has a message of its own even with the right password.
INSTANTIATE_TEST_SUITE_P(Outcomes, RConOutcomeTest,
                         testing::Values(RConOutcome{.name = "WrongPassword",
                                                     .rightPassword = false,
                                                     .message = "Authentication failed."},
                                         RConOutcome{.name = "Banned",
                                                     .serverArgs = {"--ban", "127.0.0.1"},
                                                     .rightPassword = true,
                                                     .message = "Your IP is banned."},
                                         RConOutcome{.name = "SilentServer",
                                                     .serverArgs = {"--auth", "silent"},
                                                     .rightPassword = true,
                                                     .message = "Unable to connect."},
                                         RConOutcome{.name = "ServerHangsUp",
                                                     .serverArgs = {"--auth", "close"},
                                                     .rightPassword = true,
                                                     .message = "Unable to connect."}),
                         CaseName);

TEST_F(ControllerTest, RConClosedPortIsUnableToConnect)
{
    // The port of a server destroyed at the end of the inner block, so nothing listens on it any
    // more.
    int port;
    {
        TestServer gone;
        port = gone.RConPort();
    }
    FrameProbe& frame = MakeFrame(ConfigText(port, "rcon"));
    // The rcon password is asked before any connection is opened, as the cancel test shows, so an
    // answer is queued even though the port is dead.
    m_dialogs.AnswerPassword(TestPassword("wrong"));
    frame.Connect();
    EXPECT_EQ(frame.Status(), "Unable to connect.");
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
}

TEST_F(ControllerTest, NetportConnectShowsConnectedBeforePasswordAndLogsIn)
{
    TestServer server;
    // In netport mode the connection is made first and "Connected." is shown before the password
    // is asked.
    FrameProbe& frame = ConnectedNetportFrame(server);

    ASSERT_EQ(m_dialogs.asked.size(), 1u);
    EXPECT_EQ(m_dialogs.asked[0].message, NETPORT_PASSWORD_PROMPT);
    EXPECT_EQ(frame.CountMessage("Connected."), 1);
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());
    // Netport mode adds nothing to the title, unlike rcon's "(rcon Mode)".
    EXPECT_EQ(frame.GetTitle(), "Veltrane");
    EXPECT_TRUE(server.HasLogLine(NetportLoginLogLine(true, true)));

    frame.Connect();
    // The netport refusal carries no "RCON" in its wording.
    EXPECT_EQ(frame.Status(), "Can't connect: Already connected.");

    frame.Disconnect();
    EXPECT_EQ(frame.messages.back(), "Disconnected.");
    EXPECT_EQ(frame.messages[frame.messages.size() - 2], "Disconnecting...");
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
    EXPECT_TRUE(server.WaitForLogLine(LOG_NETPORT_CLOSED, 3000));
}

TEST_F(ControllerTest, NetportClosedPortIsUnableToConnect)
{
    int port;
    {
        TestServer gone;
        port = gone.NetportPort();
    }
    FrameProbe& frame = MakeFrame(ConfigText(port, "netport"));
    frame.Connect();
    EXPECT_EQ(frame.Status(), "Unable to connect.");
    // Here the connection fails before any question: the netport password would only be asked once
    // connected.
    EXPECT_TRUE(m_dialogs.asked.empty());
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
}

TEST_F(ControllerTest, WithoutConfigEveryConnectAsksModeHostPort)
{
    TestServer server;
    FrameProbe& frame = MakeFrame();

    // Without a config every Connect runs mode, host and port questions, then the password: four
    // dialogs in all.
    m_dialogs.AnswerServer(true, server.RConPort());
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    EXPECT_EQ(frame.Status(), "RCON connected.");
    ASSERT_EQ(m_dialogs.asked.size(), 4u);
    EXPECT_EQ(m_dialogs.asked[0].kind, "mode");
    EXPECT_EQ(m_dialogs.asked[0].message, "Use rcon?\nYES: Use rcon.\nNO: Use netport");
    EXPECT_EQ(m_dialogs.asked[0].caption, "No config file");
    EXPECT_EQ(m_dialogs.asked[1].message, "Enter hostname or IP:");
    EXPECT_EQ(m_dialogs.asked[1].caption, "No config file");
    EXPECT_EQ(m_dialogs.asked[2].message, "|Enter port:");
    EXPECT_EQ(m_dialogs.asked[2].caption, "No config File");
    // The port question starts at 1000 and is bounded by the min and max checked here.
    EXPECT_EQ(m_dialogs.asked[2].initial, 1000);
    EXPECT_EQ(m_dialogs.asked[2].min, 0);
    EXPECT_EQ(m_dialogs.asked[2].max, 65526);

    // Connect again, now choosing netport: all three questions again, and
    // then the refusal, whatever the mode chosen: one connection at a time,
    // and the one there is stays as it was.
    m_dialogs.AnswerServer(false, server.NetportPort());
    frame.Connect();
    // Three more questions, 4 + 3 = 7, and no password: the refusal comes once the server is
    // chosen.
    EXPECT_EQ(m_dialogs.asked.size(), 7u);
    EXPECT_EQ(frame.Status(), "Can't connect RCON: Already connected.");
    // The refusal happens before a netport connection is even opened.
    EXPECT_FALSE(server.HasLogLine(LOG_NETPORT_ACCEPT));
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());
    EXPECT_EQ(frame.GetTitle(), "Veltrane (rcon Mode)");

    // Disconnect closes the one connection there is.
    frame.Disconnect();
    EXPECT_EQ(frame.Status(), "RCON disconnected.");
    EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 0));
}

// A wrong netport password still leaves the connection counted as open, so the second Connect is
// refused.
TEST_F(ControllerTest, WithoutConfigConnectWhileConnectedAsksFirst)
{
    TestServer server;
    FrameProbe& frame = MakeFrame();
    m_dialogs.AnswerServer(false, server.NetportPort());
    m_dialogs.AnswerPassword(TestPassword("wrong"));
    frame.Connect();
    m_dialogs.AnswerServer(false, server.NetportPort());
    frame.Connect();
    // Mode, host, port and password first, then mode, host and port again: 4 + 3 = 7.
    EXPECT_EQ(m_dialogs.asked.size(), 7u);
    EXPECT_EQ(frame.Status(), "Can't connect: Already connected.");
}

TEST_F(ControllerTest, CancelInAnyDialogEndsTheAttempt)
{
    TestServer server;
    struct
    {
        const char* name;
        // Queues the answers this case gives, the last of them a cancel.
        std::function<void(ScriptedDialogs&)> script;
        // How many dialogs appear before the cancel ends the attempt.
        size_t questions;
        const char* title; // the rcon title shows once a password is asked for rcon
    } cases[] = {
        {.name = "mode (Escape)",
         .script = [](ScriptedDialogs& d) { d.CancelMode(); },
         .questions = 1,
         .title = "Veltrane"},
        {.name = "host",
         .script =
             [](ScriptedDialogs& d)
         {
             d.AnswerMode(true);
             d.AnswerHost(ScriptedDialogs::CANCEL);
         },
         .questions = 2,
         .title = "Veltrane"},
        {.name = "port",
         .script =
             [](ScriptedDialogs& d)
         {
             d.AnswerMode(true);
             d.AnswerHost("127.0.0.2");
             // Answering -1 is this case's cancel of the port dialog.
             d.AnswerPort(-1);
         },
         .questions = 3,
         .title = "Veltrane"},
        {.name = "rcon password",
         .script =
             [&](ScriptedDialogs& d)
         {
             d.AnswerServer(true, server.RConPort());
             // Cancelling here opens no rcon connection, since rcon asks its password first.
             d.AnswerPassword(ScriptedDialogs::CANCEL);
         },
         .questions = 4,
         .title = "Veltrane (rcon Mode)"},
        {.name = "netport password",
         .script =
             [&](ScriptedDialogs& d)
         {
             d.AnswerServer(false, server.NetportPort());
             // Here the netport connection is already open when the password is cancelled.
             d.AnswerPassword(ScriptedDialogs::CANCEL);
         },
         .questions = 4,
         .title = "Veltrane"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        // Each case gets a frame and dialogs of its own, so the question count starts at zero.
        FrameProbe* frame = new FrameProbe(&dialogs, m_folder.Path());
        c.script(dialogs);
        frame->Connect();
        // No question follows the cancel: the count is exactly the case's number.
        EXPECT_EQ(dialogs.asked.size(), c.questions);
        EXPECT_FALSE(frame->m_sendButton->IsEnabled());
        EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 0));
        EXPECT_TRUE(ServerHolds(server, LOG_NETPORT_ACCEPT, LOG_NETPORT_CLOSED, 0));
        EXPECT_EQ(frame->GetTitle(), c.title);
        if (c.questions < 4)
        {
            // The answers before the cancel counted for nothing: the frame
            // is still in netport mode, as it started.
            frame->Disconnect();
            EXPECT_EQ(frame->Status(), "Disconnected.");
        }
        // Disconnect asks nothing, so the count is unchanged.
        EXPECT_EQ(dialogs.asked.size(), c.questions);
        frame->Destroy();
    }
    // The netport connection was made before its password was asked for; once
    // the server saw it closed, it has read all it will ever get.
    ASSERT_TRUE(server.WaitForLogLine(LOG_NETPORT_CLOSED, 5000));
    // Exactly one across all five cases: only the netport password case got as far as connecting.
    EXPECT_EQ(server.CountLogLines(LOG_NETPORT_ACCEPT), 1);
    // Nothing reached the server: no rcon connection at all, no login line.
    EXPECT_FALSE(server.HasLogLine(LOG_RCON_ACCEPT));
    EXPECT_FALSE(server.HasLogLine(LOG_NETPORT_LOGIN));
}

TEST_F(ControllerTest, PasswordPromptShowsResolvedAddressOfHostName)
{
    TestServer server;
    // The config names localhost; the prompt must still show 127.0.0.1.
    FrameProbe& frame = MakeFrame(ConfigText("localhost", server.RConPort(), "rcon"));
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    ASSERT_EQ(m_dialogs.asked.size(), 1u);
    EXPECT_EQ(m_dialogs.asked[0].message, RCON_PASSWORD_PROMPT);
}

TEST_F(ControllerTest, DisconnectWhenNothingIsConnected)
{
    FrameProbe& frame = MakeFrame();
    frame.Disconnect();
    // Even with nothing connected, Disconnect reports both lines.
    EXPECT_EQ(frame.messages, (std::vector<wxString>{"Disconnecting...", "Disconnected."}));

    ScriptedDialogs dialogs;
    // Port 1 is never connected to; the frame only needs rcon mode from its config.
    FrameProbe* rconFrame = ExtraFrame(dialogs, ConfigText(1, "rcon"));
    rconFrame->Disconnect();
    // In rcon mode the closing line reads "RCON disconnected." even with no connection.
    EXPECT_EQ(rconFrame->messages,
              (std::vector<wxString>{"Disconnecting...", "RCON disconnected."}));
    EXPECT_FALSE(rconFrame->m_sendButton->IsEnabled());
    rconFrame->Destroy();
}

TEST_F(ControllerTest, QuitAndCloseWhileConnectedEndWithoutQuestion)
{
    TestServer server;
    // The same check runs for the window's close and for the Quit menu item.
    for (bool viaClose : {false, true})
    {
        SCOPED_TRACE(viaClose ? "close" : "quit");
        ScriptedDialogs dialogs;
        FrameProbe* frame = ExtraFrame(dialogs, ConfigText(server.NetportPort(), "netport"));
        // Taken before closing, since afterwards the frame may be destroyed and only a lookup by
        // id can tell.
        const wxWindowID id = frame->GetId();
        dialogs.AnswerPassword(TestPassword("wrong"));
        frame->Connect();
        // A wrong netport password still leaves one connection open, which is what quitting must
        // end.
        ASSERT_TRUE(ServerHolds(server, LOG_NETPORT_ACCEPT, LOG_NETPORT_CLOSED, 1));
        if (viaClose)
            frame->Close(true);
        else
            frame->Menu(ID_MENU_QUIT);
        // Still one dialog, the password: quitting while connected asks no confirmation.
        EXPECT_EQ(dialogs.asked.size(), 1u);
        // The window is gone once the event loop has run long enough to destroy it.
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindWindowById(id) == nullptr; }, 3000));
    }
    EXPECT_TRUE(server.WaitForLogLine(LOG_NETPORT_CLOSED, 3000));
}

// Each part of a dotted address is decimal: the server listens on 127.0.0.10
// only, and the resolver's octal reading, 127.0.0.8, would find nobody there.
TEST_F(ControllerTest, ZeroPaddedAddressIsTheOneAnAdminReads)
{
    TestServer server({"--bind", "127.0.0.10"});
    FrameProbe& asking = MakeFrame();
    m_dialogs.AnswerMode(false);
    m_dialogs.AnswerHost("127.0.0.010");
    m_dialogs.AnswerPort(server.NetportPort());
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    asking.Connect();
    EXPECT_EQ(m_dialogs.asked.back().message, "Please enter NetCon password for 127.0.0.10");
    EXPECT_EQ(asking.Status(), "Connected.");
    EXPECT_TRUE(server.WaitForLogLine(NetportLoginLogLine(true, true), 3000));

    ScriptedDialogs dialogs;
    // The same host through a config file in rcon mode must reach the same server.
    FrameProbe* configured =
        ExtraFrame(dialogs, ConfigText("127.0.0.010", server.RConPort(), "rcon"));
    dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    configured->Connect();
    EXPECT_EQ(dialogs.asked.back().message, "Please enter RCON password for 127.0.0.10");
    EXPECT_EQ(configured->Status(), "RCON connected.");
    configured->Destroy();
}

// A server restarted, or whose rcon_password changed, closes the connection:
// the window says so as soon as the toolkit notices, and Send stops.
TEST_F(ControllerTest, RConConnectionClosedByTheServerWhileIdleIsLost)
{
    TestServer server;
    // The frame is connected and idle; nothing it sends causes the drop.
    FrameProbe& frame = ConnectedRConFrame(server);
    // Another client logs in and has the server drop every RCON connection.
    LoopbackConnection other(server.RConPort());
    // One send carries both packets: a login with id 1, then the command with id 2 that makes the
    // server drop every rcon connection.
    ASSERT_TRUE(other.Send(EncodeRConPacket(1, SERVERDATA_AUTH, server.Password()) +
                           EncodeRConPacket(2, SERVERDATA_EXECCOMMAND, "test_drop_rcon")));
    ASSERT_TRUE(PumpUntil([&] { return frame.Status() == "Connection lost."; }));
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
    frame.DrainEvents();
    // After the queue is drained the loss is still shown only once.
    EXPECT_EQ(frame.CountMessage("Connection lost."), 1);

    // A new connection starts clean: nothing of the old one reaches it.
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    // Drained so that any late event of the old connection would have had its chance to show.
    frame.DrainEvents();
    EXPECT_EQ(frame.Status(), "RCON connected.");
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());
}

// Closed while a command waits for its answer: the exchange ends as the
// connection did, and then the loss is shown.
TEST_F(ControllerTest, RConConnectionClosedByTheServerDuringAnExchangeIsLost)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    // Cleared so that the messages compared below are this exchange's alone.
    frame.messages.clear();
    frame.m_commandCombo->SetValue("test_drop_rcon");
    frame.Send();
    frame.DrainEvents();
    EXPECT_EQ(frame.m_answerText->GetValue(), "Recieved invalid packet size 0.\n");
    EXPECT_EQ(frame.messages,
              (std::vector<wxString>{"Waiting for answer...", "", "Connection lost."}));
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
}

// Text of a new connection never continues the last line of the one before,
// in either mode: here that line was left open by a server that ended its
// text without a line feed.
TEST_F(ControllerTest, NewConnectionsTextStartsOnALineOfItsOwn)
{
    // A fresh server each round, so each mode starts from a clean log and connection.
    for (const bool rcon : {true, false})
    {
        SCOPED_TRACE(rcon ? "rcon" : "netport");
        TestServer server;
        ScriptedDialogs dialogs;
        FrameProbe* frame =
            ExtraFrame(dialogs, ConfigText(rcon ? server.RConPort() : server.NetportPort(),
                                           rcon ? "rcon" : "netport"));
        dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
        frame->Connect();
        // The first command after the login carries id 2.
        const std::string unended = "no line end";
        // test_raw makes the server send back these bytes as they are; in rcon mode they form a
        // response packet with id 2, in netport mode they are the bare text.
        frame->SendLine(
            "test_raw ",
            HexOf(rcon ? EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, unended) : unended));
        // The answer pane holds the text with no line feed, so the last line is left open.
        ASSERT_TRUE(PumpUntil([&] { return frame->m_answerText->GetValue() == unended; }))
            << frame->m_answerText->GetValue();

        frame->Disconnect();
        dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
        frame->Connect();
        frame->SendLine("echo ", "next");
        // The line feed before "next" is the one the new connection must add to close the old
        // connection's open line.
        EXPECT_TRUE(
            PumpUntil([&] { return frame->m_answerText->GetValue() == unended + "\nnext\n"; }))
            << frame->m_answerText->GetValue();
        frame->Destroy();
    }
}
