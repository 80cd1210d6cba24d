// The netport line on the wire and the chunks that come back.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "tests/desktop/TestPasswords.h"
#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"

namespace
{
// Asks the server to write `bytes` as they are.
void ServerWritesRaw(FrameProbe& frame, const std::string& bytes)
{
    frame.m_commandCombo->SetValue("test_raw ");
    frame.m_argumentText->ChangeValue(HexOf(bytes));
    frame.Send();
}

// `password` repeated to `size` bytes: still found by the run's leak scan.
std::string LengthenedTo(size_t size, const std::string& password)
{
    std::string lengthened;
    while (lengthened.size() < size)
        lengthened += password;
    return lengthened.substr(0, size);
}
} // namespace

TEST_F(ControllerTest, NetportLoginAndCommandLinesByteForByte)
{
    struct
    {
        const char* name;
        std::string password, command, argument, line;
    } cases[] = {
        {.name = "empty", .password = "", .command = "", .argument = "", .line = ""},
        {.name = "ordinary",
         .password = TestPassword("server"),
         .command = "say ",
         .argument = "hello",
         .line = "say hello"},
        // One space joins a word typed by hand and its argument.
        {.name = "word typed without space",
         .password = TestPassword("server"),
         .command = "say",
         .argument = "hello",
         .line = "say hello"},
        {.name = "long",
         .password = LengthenedTo(300, TestPassword("server")),
         .command = std::string(200, 'c'),
         .argument = std::string(300, 'a'),
         .line = std::string(200, 'c') + " " + std::string(300, 'a')},
        {.name = "utf8",
         .password = TestPassword("utf8"),
         .command = "say ",
         .argument = "Åsa хакер",
         .line = "say Åsa хакер"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestServer server({}, c.password.empty() ? TestPassword("other") : c.password);
        ScriptedDialogs dialogs;
        FrameProbe* frame = ExtraFrame(dialogs, ConfigText(server.NetportPort(), "netport"));
        dialogs.AnswerPassword(wxString::FromUTF8(c.password));
        frame->Connect();
        frame->m_commandCombo->SetValue(wxString::FromUTF8(c.command));
        frame->m_argumentText->ChangeValue(wxString::FromUTF8(c.argument));
        frame->Send();

        const std::string login = std::string("PASS ") + c.password + "\n" + '\0';
        EXPECT_EQ(login.size(), c.password.size() + 7);
        const std::string line = "\n" + c.line + "\n" + '\0';
        EXPECT_TRUE(server.WaitForLogLine(NetportLineLogLine(line), 3000));
        // The empty password meets a server whose password is not empty.
        const bool matches = !c.password.empty();
        EXPECT_TRUE(server.HasLogLine(NetportLoginLogLine(matches, matches)));
        frame->Destroy();
    }
}

TEST_F(ControllerTest, NetportEmptyPasswordIsSevenBytes)
{
    TestServer server({}, TestPassword("other"));
    FrameProbe& frame = MakeFrame(ConfigText(server.NetportPort(), "netport"));
    m_dialogs.AnswerPassword("");
    frame.Connect();
    frame.Send(); // empty fields: LF LF NUL
    ASSERT_TRUE(server.WaitForLogLine(NetportLineLogLine(std::string("\n\n") + '\0'), 3000))
        << testing::PrintToString(server.LogLines());
    // The server saw "PASS " LF NUL: a login that is not the right one.
    EXPECT_TRUE(server.HasLogLine(NetportLoginLogLine(false, false)));
}

// How the text is read, a chunk at a time, is the console connection's
// (ConsoleConnectionTest); the window shows it all, as it came.
TEST_F(ControllerTest, NetportTextLongerThanAChunkShownAsItCame)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    frame.SettleConsole();
    std::string lines; // 3000 bytes of short lines
    while (lines.size() < 3000)
        lines += std::string(99, 'x') + "\n";
    lines.resize(3000);
    ServerWritesRaw(frame, lines);
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetLastPosition() >= 3000; }));
    frame.DrainEvents();
    EXPECT_TRUE(frame.m_answerText->GetValue() == wxString::FromAscii(lines.c_str()));
}

// The cleaning rules themselves are the chunk cleaner's (NetportLineTest); here
// one chunk that needs each of them shows that the window's text is cleaned:
// a lone 0x85 goes, the one inside "х" stays, and a NUL is dropped with the
// text after it kept.
TEST_F(ControllerTest, NetportChunkIsShownCleaned)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    frame.SettleConsole();
    ServerWritesRaw(frame, std::string("a\x85"
                                       "b \xD1\x85\0kept",
                                       11));
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetValue().EndsWith("kept"); }))
        << frame.m_answerText->GetValue();
    EXPECT_EQ(frame.m_answerText->GetValue(), wxString::FromUTF8("ab \xD1\x85kept"));
}

TEST_F(ControllerTest, NetportUtf8NameSplitAcrossChunksArrivesWhole)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    frame.SettleConsole();
    // "Åsa" with the two bytes of "Å" in two separate writes (that the first
    // is held back until the second comes is the transport's to test).
    ServerWritesRaw(frame, "\xC3");
    ServerWritesRaw(frame, "\x85sa");
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetValue().EndsWith("sa"); }));
    EXPECT_EQ(frame.m_answerText->GetValue(), wxString::FromUTF8("Åsa"));
}

TEST_F(ControllerTest, NetportServerClosingShowsConnectionLost)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    frame.SettleConsole();
    server.Stop();
    ASSERT_TRUE(PumpUntil([&] { return frame.Status() == "Connection lost."; }, 3000));
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
    EXPECT_EQ(frame.CountMessage("Connection lost."), 1);
    // Enter or Send now do nothing, not even a message.
    const size_t messages = frame.messages.size();
    frame.Send();
    EXPECT_EQ(frame.messages.size(), messages);
}

TEST_F(ControllerTest, NetportEachSocketEventHandledOnceAfterReconnects)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    for (int i = 0; i < 2; ++i)
    {
        frame.Disconnect();
        m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
        frame.Connect();
        ASSERT_EQ(frame.Status(), "Connected.");
    }
    frame.SettleConsole();
    for (const char* word : {"once", "twice"})
    {
        frame.m_commandCombo->SetValue("echo ");
        frame.m_argumentText->ChangeValue(word);
        frame.Send();
        ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetValue().Contains(word); }));
    }
    // Each answer shows once, in the order sent.
    EXPECT_EQ(frame.m_answerText->GetValue(), "once\ntwice\n");
}

// The server writes the moment it accepts, while the user still types the
// password: the frame reads it then, shows it when the dialog has closed, and
// the answers that follow come after it.
TEST_F(ControllerTest, NetportGreetingDuringThePasswordDialogIsShownAfterIt)
{
    TestServer server({"--netport-greeting", "Welcome\n"});
    FrameProbe& frame = MakeFrame(ConfigText(server.NetportPort(), "netport"));
    wxString paneDuringDialog = "not asked";
    m_dialogs.whileAskingPassword = [&]
    {
        // The greeting has arrived, and is held for the pane.
        EXPECT_TRUE(PumpUntil([&] { return frame.HeldCharacters() == 8; }));
        paneDuringDialog = frame.m_answerText->GetValue();
    };
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    EXPECT_EQ(paneDuringDialog, "");
    EXPECT_EQ(frame.m_answerText->GetValue(), "Welcome\n");
    EXPECT_EQ(frame.Status(), "Connected.");
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());

    frame.m_commandCombo->SetValue("echo ");
    frame.m_argumentText->ChangeValue("hi");
    frame.Send();
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetValue() == "Welcome\nhi\n"; }))
        << frame.m_answerText->GetValue();
}

// A server that refuses the address writes why and hangs up at once: during
// the password dialog, or before the frame has looked again after it.
TEST_F(ControllerTest, NetportRefusalAndHangUpAtConnectIsShownAndLost)
{
    for (const bool duringDialog : {true, false})
    {
        SCOPED_TRACE(duringDialog ? "during the dialog" : "after the dialog");
        TestServer server({"--ban", "127.0.0.1"});
        ScriptedDialogs dialogs;
        FrameProbe* frame = ExtraFrame(dialogs, ConfigText(server.NetportPort(), "netport"));
        if (duringDialog)
            dialogs.whileAskingPassword = [&]
            { EXPECT_TRUE(PumpUntil([&] { return frame->Status() == "Connection lost."; })); };
        dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
        frame->Connect();
        ASSERT_TRUE(PumpUntil([&] { return frame->Status() == "Connection lost."; }));
        frame->DrainEvents();
        EXPECT_EQ(frame->m_answerText->GetValue(), "You have been banned from this server.\n");
        EXPECT_FALSE(frame->m_sendButton->IsEnabled());
        EXPECT_EQ(frame->CountMessage("Connection lost."), 1);
        EXPECT_EQ(frame->Status(), "Connection lost.");
        frame->Destroy();
    }
}
