// The netport line on the wire and the chunks that come back.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"

namespace
{
std::string NetportLineLog(const std::string& bytes)
{
    return "netport-line hex=" + HexOf(bytes);
}

// Asks the server to write `bytes` as they are, and waits until they have all
// arrived in the socket before any input event is handled.
void ServerWritesRaw(FrameProbe& frame, const std::string& bytes)
{
    frame.m_commandCombo->SetValue("test_raw ");
    frame.m_argumentText->ChangeValue(HexOf(bytes));
    frame.Send();
    wxMilliSleep(300);
}

void PumpQuietly(FrameProbe& frame)
{
    PumpFor(300);
    frame.chunkLengths.clear();
    frame.m_answerText->Clear();
}
} // namespace

TEST_F(ControllerTest, NetportLoginAndCommandLinesByteForByte)
{
    struct
    {
        const char* name;
        std::string password, command, argument;
    } cases[] = {
        {"empty", "", "", ""},
        {"ordinary", "pw", "say ", "hello"},
        {"word typed without space", "pw", "say", "hello"},
        {"long", std::string(300, 'p'), std::string(200, 'c'), std::string(300, 'a')},
        {"utf8", "pässwörd", "say ", "Åsa хакер"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestServer server({}, c.password.empty() ? "unused" : c.password);
        ScriptedDialogs dialogs;
        FrameProbe* frame = ExtraFrame(dialogs, ConfigFor(server, false));
        dialogs.AnswerPassword(wxString::FromUTF8(c.password));
        frame->Connect();
        frame->m_commandCombo->SetValue(wxString::FromUTF8(c.command));
        frame->m_argumentText->ChangeValue(wxString::FromUTF8(c.argument));
        frame->Send();

        const std::string login = std::string("PASS ") + c.password + "\n" + '\0';
        EXPECT_EQ(login.size(), c.password.size() + 7);
        const std::string line = "\n" + c.command + c.argument + "\n" + '\0';
        EXPECT_TRUE(server.WaitForLogLine(NetportLineLog(line), 3000));
        EXPECT_TRUE(server.HasLogLine(c.password.empty() ? "netport-login exact=no"
                                                         : "netport-login exact=yes"));
        frame->Destroy();
    }
}

TEST_F(ControllerTest, NetportEmptyPasswordIsSevenBytes)
{
    TestServer server({}, "x");
    FrameProbe& frame = MakeFrame(ConfigFor(server, false));
    m_dialogs.AnswerPassword("");
    frame.Connect();
    frame.Send(); // empty fields: LF LF NUL
    ASSERT_TRUE(server.WaitForLogLine(NetportLineLog(std::string("\n\n") + '\0'), 3000))
        << testing::PrintToString(server.LogLines());
    // The server saw "PASS " LF NUL: a login that is not the right one.
    EXPECT_TRUE(server.HasLogLine("netport-login exact=no password=mismatch"));
}

TEST_F(ControllerTest, NetportChunksOfAtMost1024Bytes)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    PumpQuietly(frame);
    std::string lines; // 3000 bytes of short lines, shown as they came
    while (lines.size() < 3000)
        lines += std::string(99, 'x') + "\n";
    ServerWritesRaw(frame, lines);
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetLastPosition() >= 3000; }));
    PumpFor(100);
    EXPECT_EQ(frame.chunkLengths, (std::vector<size_t>{1024, 1024, 952}));
}

TEST_F(ControllerTest, NetportChunkCleaning)
{
    struct
    {
        const char* name;
        std::string bytes;
        wxString shown;
    } cases[] = {
        {"cut at NUL", std::string("ab\0cd", 5), "ab"},
        {"only 0x85", "\x85\x85\x85", ""},
        {"stray 0x85 removed", "a\x85" "b", "ab"},
        {"0x85 inside letters kept", "\xD1\x85\xC3\x85", wxString::FromUTF8("хÅ")},
    };
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PumpQuietly(frame);
        ServerWritesRaw(frame, c.bytes);
        PumpUntil([&] { return !frame.chunkLengths.empty(); }, 3000);
        PumpFor(100);
        EXPECT_EQ(frame.chunkLengths.size(), 1u);
        EXPECT_EQ(frame.m_answerText->GetValue(), c.shown);
    }
}

TEST_F(ControllerTest, NetportUtf8NameSplitAcrossChunksArrivesWhole)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    PumpQuietly(frame);
    // "Åsa" with the two bytes of "Å" in two separate chunks.
    ServerWritesRaw(frame, "\xC3");
    PumpUntil([&] { return !frame.chunkLengths.empty(); }, 3000);
    ServerWritesRaw(frame, "\x85sa");
    PumpUntil([&] { return frame.chunkLengths.size() >= 2; }, 3000);
    EXPECT_EQ(frame.m_answerText->GetValue(), wxString::FromUTF8("Åsa"));
}

TEST_F(ControllerTest, NetportServerClosingShowsConnectionLost)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    PumpQuietly(frame);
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
    PumpQuietly(frame);
    frame.m_commandCombo->SetValue("echo ");
    frame.m_argumentText->ChangeValue("once");
    frame.Send();
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetValue().Contains("once"); }));
    PumpFor(200);
    EXPECT_EQ(frame.m_answerText->GetValue(), "once\n");
}
