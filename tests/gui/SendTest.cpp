// Sending command lines and showing the answers.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "net/RConPacket.h"
#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"

namespace
{
void Type(FrameProbe& frame, const wxString& command, const wxString& argument)
{
    frame.m_commandCombo->SetValue(command);
    frame.m_argumentText->ChangeValue(argument);
}

bool PressKey(wxWindow* target, int keyCode)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetEventObject(target);
    return target->ProcessWindowEvent(key);
}

void FocusAnswers(FrameProbe& frame, bool focused)
{
    wxFocusEvent focus(focused ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, frame.m_answerText->GetId());
    focus.SetEventObject(frame.m_answerText);
    frame.m_answerText->ProcessWindowEvent(focus);
}
} // namespace

TEST_F(ControllerTest, SendAndEnterDoNothingWhileSendIsDisabled)
{
    TestServer server;
    FrameProbe& frame = MakeFrame(ConfigFor(server, true));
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
    Type(frame, "echo ", "first");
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
    EXPECT_EQ(server.CountLogLines(LOG_RCON_PACKET), 1);
    EXPECT_EQ(frame.m_answerText->GetValue(), "first\n");
    EXPECT_EQ(frame.CountMessage("Waiting for answer..."), 1);
    EXPECT_TRUE(frame.m_sendButton->IsEnabled());
}

TEST_F(ControllerTest, RConAnswerUpTo32000CharactersIsAppended)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    for (int size : {32000, 32001})
    {
        SCOPED_TRACE(size);
        frame.m_answerText->ChangeValue("old text ");
        Type(frame, "test_big ", wxString::Format("%d", size));
        frame.Send();
        const wxString value = frame.m_answerText->GetValue();
        ASSERT_EQ(value.length(), 9u + size);
        EXPECT_TRUE(value.StartsWith("old text "));
        // Appending leaves the caret at the end; replacing the whole text does not.
        if (size == 32000)
            EXPECT_EQ(frame.m_answerText->GetInsertionPoint(),
                      frame.m_answerText->GetLastPosition());
        else
            EXPECT_EQ(frame.m_answerText->GetInsertionPoint(), 0);
    }
}

// An answer of one empty packet, and one of no packet at all (a server that
// prints nothing for setting a cvar): the exchange ends, nothing is added, and
// the connection stays for the next command.
TEST_F(ControllerTest, RConEmptyAnswerStillShowsAndClearsWaiting)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    const wxString emptyPacket =
        "test_raw " + HexOf(EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, ""));
    for (const wxString& command : {emptyPacket, wxString("test_silence")})
    {
        SCOPED_TRACE(command);
        frame.m_answerText->ChangeValue("before");
        frame.messages.clear();
        Type(frame, command, "");
        frame.Send();
        EXPECT_EQ(frame.messages, (std::vector<wxString>{"Waiting for answer...", ""}));
        EXPECT_EQ(frame.m_answerText->GetValue(), "before");
        EXPECT_TRUE(frame.m_rconClient->IsConnected());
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

TEST_F(ControllerTest, RConAnswersShownEvenWhileThePaneHasFocus)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    FocusAnswers(frame, true);
    ASSERT_TRUE(frame.m_outputPaused);
    Type(frame, "echo ", "seen");
    frame.Send();
    EXPECT_EQ(frame.m_answerText->GetValue(), "seen\n");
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
    frame.GetStatus(); // answered after "first", so both have come once it is parsed
    ASSERT_TRUE(PumpUntil([&] { return !frame.m_awaitingStatus; }));
    EXPECT_EQ(frame.m_hostnameLabel->GetLabel(), "hostname: Veltrane Test Server");
    EXPECT_TRUE(frame.m_answerText->IsEmpty());

    FocusAnswers(frame, false);
    EXPECT_FALSE(frame.m_outputPaused);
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

// Connected in rcon mode, then a Connect that chooses netport and fails: the
// mode is netport now, Send is still enabled, and the netport socket is closed.
TEST_F(ControllerTest, NetportSendWithoutConnectionSaysSo)
{
    TestServer server;
    TestServer gone;
    const int closedPort = gone.NetportPort();
    gone.Stop();
    FrameProbe& frame = MakeFrame();
    m_dialogs.AnswerServer(true, server.RConPort());
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    ASSERT_EQ(frame.Status(), "RCON connected.");
    m_dialogs.AnswerServer(false, closedPort);
    frame.Connect();
    ASSERT_EQ(frame.Status(), "Unable to connect.");

    Type(frame, "echo ", "x");
    frame.Send();
    EXPECT_EQ(frame.Status(), "Can't execute command: Not connected.");
    EXPECT_EQ(server.CountLogLines(LOG_RCON_PACKET), 0);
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
