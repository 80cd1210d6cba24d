// Sending command lines and showing the answers.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"
#include "tools/testserver/core/HookTexts.h"
#include "wire/RConPacket.h"

namespace
{
void Type(FrameProbe& frame, const wxString& command, const wxString& argument)
{
    frame.m_commandCombo->SetValue(command);
    frame.m_argumentText->ChangeValue(argument);
}

// A key pressed in `target`, and what it started settled.
bool PressKey(wxWindow* target, int keyCode)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetEventObject(target);
    const bool handled = target->ProcessWindowEvent(key);
    EXPECT_TRUE(static_cast<FrameProbe*>(wxGetTopLevelParent(target))->Settle());
    return handled;
}

void FocusAnswers(FrameProbe& frame, bool focused)
{
    wxFocusEvent focus(focused ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, frame.m_answerText->GetId());
    focus.SetEventObject(frame.m_answerText);
    frame.m_answerText->ProcessWindowEvent(focus);
}

// The first text of a connection starts a new line in a pane whose last line
// is open; a test that writes the pane itself first lets an answer take that
// turn.
void UseUpTheNewConnectionsLine(FrameProbe& frame)
{
    frame.SendLine("echo ", "connected");
    ASSERT_EQ(frame.m_answerText->GetValue(), "connected\n");
}
} // namespace

TEST_F(ControllerTest, SendAndEnterDoNothingWhileSendIsDisabled)
{
    TestServer server;
    FrameProbe& frame = MakeFrame(ConfigText(server.RConPort(), "rcon"));
    Type(frame, "echo ", "x");
    frame.Send();
    PressKey(frame.m_argumentText, WXK_RETURN);
    PressKey(frame.m_commandCombo, WXK_RETURN);
    PressKey(frame.m_argumentText, WXK_NUMPAD_ENTER);
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_TRUE(frame.m_answerText->IsEmpty());
}

TEST_F(ControllerTest, RConCommandLineIsTheWordAndTheArgumentJoined)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    Type(frame, "echo ", "hello");
    EXPECT_TRUE(PressKey(frame.m_argumentText, WXK_RETURN)); // Enter goes no further
    // Neither field is cleared, so Enter again would send the same line again.
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "echo ");
    EXPECT_EQ(frame.m_argumentText->GetValue(), "hello");
    Type(frame, "echo", "typed"); // no trailing space typed: one is added
    frame.Send();
    Type(frame, "", "");
    frame.Send();
    EXPECT_TRUE(server.HasLogLine(LogLineForRConCommand(2, "echo hello")));
    EXPECT_TRUE(server.HasLogLine(LogLineForRConCommand(3, "echo typed")));
    EXPECT_TRUE(server.HasLogLine(LogLineForRConCommand(4, "")));
    EXPECT_TRUE(frame.m_answerText->GetValue().StartsWith("hello\ntyped\n"));
}

TEST_F(ControllerTest, OtherKeysKeepTheirOrdinaryEffect)
{
    FrameProbe& frame = MakeFrame();
    EXPECT_FALSE(PressKey(frame.m_argumentText, 'a'));
    EXPECT_FALSE(PressKey(frame.m_commandCombo, WXK_LEFT));
    EXPECT_FALSE(PressKey(frame.m_argumentText, WXK_DELETE));
}

TEST_F(ControllerTest, NestedSendDuringAnRConExchangeSendsNothing)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    // An answer that pauses for a second halfway: the exchange is still
    // running when the timer fires.
    Type(frame, "test_pause ", "1000");
    wxTimer nested;
    bool nestedRan = false;
    bool sendWasDisabled = false;
    nested.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    sendWasDisabled = !frame.m_sendButton->IsEnabled();
                    Type(frame, "echo ", "second");
                    frame.Send();
                    nestedRan = true;
                });
    nested.StartOnce(300);
    frame.Send();
    EXPECT_TRUE(nestedRan);
    EXPECT_TRUE(sendWasDisabled);
    EXPECT_EQ(server.CountRConCommands(), 1);
    EXPECT_EQ(frame.m_answerText->GetValue(),
              wxString(PAUSE_FIRST_PART) + wxString(PAUSE_SECOND_PART));
    EXPECT_EQ(frame.CountMessage("Waiting for answer..."), 1);
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());
}

// However long, an answer is appended: setting a full pane's whole text
// again would hold the window for most of a second.
TEST_F(ControllerTest, RConAnswerOfAnyLengthIsAppended)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    UseUpTheNewConnectionsLine(frame);
    for (int size : {32000, 32001, 300000})
    {
        SCOPED_TRACE(size);
        frame.Menu(ID_MENU_CLEAR);
        Type(frame, "echo ", "old text");
        frame.Send();
        Type(frame, "test_big ", wxString::Format("%d", size));
        frame.Send();
        const wxString value = frame.m_answerText->GetValue();
        ASSERT_EQ(value.length(), 9u + size);
        EXPECT_TRUE(value.StartsWith("old text\n"));
        EXPECT_EQ(frame.m_answerText->GetInsertionPoint(), frame.m_answerText->GetLastPosition());
    }
}

// An answer of one empty packet, and one of no packet at all (a server that
// prints nothing for setting a cvar): the exchange ends, nothing is added, and
// the connection stays for the next command.
TEST_F(ControllerTest, RConEmptyAnswerStillShowsAndClearsWaiting)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    UseUpTheNewConnectionsLine(frame);
    // The echo took id 2.
    const wxString emptyPacket =
        "test_raw " + HexOf(EncodeRConPacket(3, SERVERDATA_RESPONSE_VALUE, ""));
    for (const wxString& command : {emptyPacket, wxString("test_silence")})
    {
        SCOPED_TRACE(command);
        frame.m_answerText->ChangeValue("before");
        frame.messages.clear();
        Type(frame, command, "");
        frame.Send();
        EXPECT_EQ(frame.messages, (std::vector<wxString>{"Waiting for answer...", ""}));
        EXPECT_EQ(frame.m_answerText->GetValue(), "before");
        EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 1));
        EXPECT_TRUE(frame.m_sendButton->IsEnabled());
    }
    Type(frame, "echo ", "after");
    frame.Send();
    EXPECT_EQ(frame.m_answerText->GetValue(), "beforeafter\n");
}

TEST_F(ControllerTest, RConRefusedCommandThenNotConnected)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    Type(frame, "test_idneg", "");
    frame.Send();
    EXPECT_EQ(frame.m_answerText->GetValue(), "ERROR: No authentication.");
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());
    frame.Send();
    EXPECT_EQ(frame.Status(), "Can't execute RCON command: Not connected.");
}

namespace
{
// While the admin reads in the pane, a server answers a command with text it
// sends unasked (a packet of an id no command had) and then the answer
// itself: the answer shows at once, the unasked text once the focus leaves.
// Returns the pane while the focus was there.
wxString ReadThroughAnswer(FrameProbe& frame, const std::string& answer)
{
    frame.SendLine("echo ", "ready");
    FocusAnswers(frame, true);
    // The echo took id 2; this command carries id 3.
    frame.SendLine("test_raw ",
                   HexOf(EncodeRConPacket(999, SERVERDATA_RESPONSE_VALUE, "unasked\n") +
                         EncodeRConPacket(3, SERVERDATA_RESPONSE_VALUE, answer)));
    frame.DrainEvents();
    const wxString whileReading = frame.m_answerText->GetValue();
    FocusAnswers(frame, false);
    return whileReading;
}
} // namespace

TEST_F(ControllerTest, RConAnswersShownEvenWhileThePaneHasFocus)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    EXPECT_EQ(ReadThroughAnswer(frame, "seen\n"), "ready\nseen\n");
    EXPECT_EQ(frame.m_answerText->GetValue(), "ready\nseen\nunasked\n");
}

// Unasked text stands on a line of its own, also when it was held while the
// admin read and an answer without a final line feed came meanwhile.
TEST_F(ControllerTest, RConUnaskedTextHeldWhileReadingStaysOffTheAnswersLine)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    EXPECT_EQ(ReadThroughAnswer(frame, "open"), "ready\nopen");
    EXPECT_EQ(frame.m_answerText->GetValue(), "ready\nopen\nunasked\n");
}

// A server that sends text unasked right behind the end of an answer, in the
// same write (Squad's chat): it shows without waiting for another command.
TEST_F(ControllerTest, RConUnaskedTextRightAfterAnAnswerShowsAtOnce)
{
    TestServer server({"--game", "squad"});
    FrameProbe& frame = MakeFrame(ConfigText(server.RConPort(), "squad"));
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    ASSERT_EQ(frame.Status(), "RCON connected.");
    frame.SendLine("test_chat ", "hello");
    EXPECT_TRUE(
        PumpUntil([&] { return frame.m_answerText->GetValue().EndsWith("] Alice : hello\n"); }))
        << frame.m_answerText->GetValue();
    EXPECT_TRUE(frame.m_answerText->GetValue().StartsWith("[ChatAll] "))
        << frame.m_answerText->GetValue();
    EXPECT_EQ(server.CountRConCommands(), 1);
}

// A server that sends an answer in two bursts with a pause between them: the
// end marker's reply comes after both, so they make one answer, and the next
// command's answer is its own.
TEST_F(ControllerTest, RConAnswerInTwoBurstsIsOneAnswer)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    frame.messages.clear();
    frame.SendLine("test_bursts ", "first second");
    EXPECT_EQ(frame.m_answerText->GetValue(), "firstsecond");
    EXPECT_EQ(frame.messages, (std::vector<wxString>{"Waiting for answer...", ""}));
    frame.SendLine("echo ", "next");
    frame.DrainEvents();
    EXPECT_EQ(frame.m_answerText->GetValue(), "firstsecondnext\n");
    EXPECT_EQ(server.CountRConCommands(), 2);
}

// A command body the server cannot read (Source reads 4096 bytes) is not
// sent, not even in part; the line stays for the admin to shorten.
TEST_F(ControllerTest, RConCommandOverTheServersBoundIsNotSent)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    const wxString e = wxString::FromUTF8("\xC3\xA9"); // two bytes in UTF-8
    struct
    {
        const char* name;
        wxString argument; // after "say ", four bytes
        bool sent;
    } cases[] = {
        {"4096 bytes", wxString('a', 4092), true},
        {"4097 bytes", wxString('a', 4093), false},
        {"4096 bytes, 2046 two-byte characters", wxString(e[0], 2046), true},
        {"4098 bytes, 2047 two-byte characters", wxString(e[0], 2047), false},
    };
    int32_t nextId = 2;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int commandsBefore = server.CountRConCommands();
        frame.SendLine("say ", c.argument);
        if (c.sent)
        {
            EXPECT_TRUE(server.HasLogLine(
                LogLineForRConCommand(nextId++, ("say " + c.argument).utf8_string())));
            EXPECT_EQ(frame.Status(), "");
        }
        else
        {
            EXPECT_EQ(server.CountRConCommands(), commandsBefore);
            EXPECT_TRUE(frame.Status().Contains("long")) << frame.Status();
            EXPECT_EQ(frame.m_commandCombo->GetValue(), "say ");
            EXPECT_EQ(frame.m_argumentText->GetValue(), c.argument);
        }
        EXPECT_TRUE(frame.m_sendButton->IsEnabled());
        EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 1));
    }
}

// While the user reads in the pane, netport text waits; the status wait still
// sees it at once. When the focus leaves, it is shown in the order it came.
TEST_F(ControllerTest, NetportTextWhilePaneHasFocusIsShownWhenTheFocusLeaves)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    frame.SettleConsole();
    FocusAnswers(frame, true);
    Type(frame, "echo ", "first");
    frame.Send();
    frame.GetStatus(); // answered after "first", so both have come once it is read
    ASSERT_TRUE(PumpUntil(
        [&] { return frame.m_hostnameLabel->GetLabel() == "hostname: Veltrane Test Server"; }));
    EXPECT_TRUE(frame.m_answerText->IsEmpty());

    FocusAnswers(frame, false);
    const wxString shown = frame.m_answerText->GetValue();
    EXPECT_TRUE(shown.StartsWith("first\nhostname: Veltrane Test Server\n")) << shown;
    EXPECT_TRUE(shown.EndsWith("#end\n")) << shown;

    Type(frame, "echo ", "after");
    frame.Send();
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetValue() == shown + "after\n"; }));
}

TEST_F(ControllerTest, PickingACommandEmptiesTheArgument)
{
    FrameProbe& frame = MakeFrame(std::string(), "status\nsay\n");
    frame.m_argumentText->ChangeValue("typed for another command");
    frame.m_commandCombo->SetValue("sa"); // typing does not empty it
    EXPECT_EQ(frame.m_argumentText->GetValue(), "typed for another command");
    frame.m_commandCombo->SetSelection(1);
    wxCommandEvent pick(wxEVT_COMMAND_COMBOBOX_SELECTED, frame.m_commandCombo->GetId());
    pick.SetEventObject(frame.m_commandCombo);
    frame.m_commandCombo->ProcessWindowEvent(pick);
    EXPECT_EQ(frame.m_argumentText->GetValue(), "");
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "say ");
}

// Connected in rcon mode, then a Connect that chooses netport: refused, it
// changes nothing, and Send still goes to the rcon server, the one there is.
TEST_F(ControllerTest, ARefusedConnectLeavesTheConnectionAsItWas)
{
    TestServer server;
    TestServer other;
    FrameProbe& frame = MakeFrame();
    m_dialogs.AnswerServer(true, server.RConPort());
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    ASSERT_EQ(frame.Status(), "RCON connected.");
    m_dialogs.AnswerServer(false, other.NetportPort());
    frame.Connect();
    ASSERT_EQ(frame.Status(), "Can't connect RCON: Already connected.");
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());
    EXPECT_FALSE(other.HasLogLine(LOG_NETPORT_ACCEPT));

    frame.messages.clear();
    Type(frame, "echo ", "x");
    frame.Send();
    EXPECT_EQ(server.CountRConCommands(), 1);
    EXPECT_TRUE(frame.m_answerText->GetValue().EndsWith("x\n"));
    EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 1));
}

// The history behind Up and Down in the argument field: what was sent, the
// newest first, at most the last 100 lines, a repeat of the newest kept once.
TEST_F(ControllerTest, UpInTheArgumentFieldRecallsSentLinesNewestFirst)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    struct
    {
        const char* name;
        std::vector<std::pair<wxString, wxString>> sent;
        std::vector<std::pair<wxString, wxString>> recalled; // by Up after Up
    } cases[] = {
        {"repeat of the newest",
         {{"say ", "a"}, {"say ", "b"}, {"say ", "b"}},
         {{"say ", "b"}, {"say ", "a"}, {"say ", "a"}}},
        {"same text, split otherwise",
         {{"say ", "c"}, {"say", " c"}},
         {{"say", " c"}, {"say ", "c"}}},
        // Kept as sent, with the space that joined them.
        {"word typed without its space", {{"say", "d"}}, {{"say ", "d"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const auto& [command, argument] : c.sent)
        {
            Type(frame, command, argument);
            frame.Send();
        }
        Type(frame, "", "typed");
        for (const auto& [command, argument] : c.recalled)
        {
            EXPECT_TRUE(PressKey(frame.m_argumentText, WXK_UP));
            EXPECT_EQ(frame.m_commandCombo->GetValue(), command);
            EXPECT_EQ(frame.m_argumentText->GetValue(), argument);
        }
    }

    for (int i = 1; i <= 101; ++i)
    {
        Type(frame, "echo ", wxString::Format("%d", i));
        frame.Send();
    }
    for (int i = 0; i < 100; ++i)
        PressKey(frame.m_argumentText, WXK_UP);
    EXPECT_EQ(frame.m_argumentText->GetValue(), "2");
    PressKey(frame.m_argumentText, WXK_UP); // the 101st line back is gone
    EXPECT_EQ(frame.m_argumentText->GetValue(), "2");
    // Up and Down elsewhere are the control's own.
    EXPECT_FALSE(PressKey(frame.m_commandCombo, WXK_UP));
}

// With NumLock off the keypad's arrows have key codes of their own; in the
// argument field they walk the history as Up and Down do, and go no further.
TEST_F(ControllerTest, KeypadArrowsBrowseTheHistoryToo)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    for (const char* word : {"a", "b"})
    {
        Type(frame, "echo ", word);
        frame.Send();
    }
    Type(frame, "", "typed");
    const std::pair<int, const char*> presses[] = {{WXK_NUMPAD_UP, "b"},
                                                   {WXK_NUMPAD_UP, "a"},
                                                   {WXK_NUMPAD_DOWN, "b"},
                                                   {WXK_NUMPAD_DOWN, "typed"}};
    for (const auto& [key, argument] : presses)
    {
        EXPECT_TRUE(PressKey(frame.m_argumentText, key));
        EXPECT_EQ(frame.m_argumentText->GetValue(), argument);
    }
}
