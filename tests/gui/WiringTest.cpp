/*
 * Checks that each event the frame listens for reaches the right handler and nothing else. The
 * table test builds an event of the matching class for each connection, sends it through the
 * source window, and reads the frame's recorded calls. It expects exactly one call, with that
 * handler name and that source. Another test checks that the connect and disconnect menu items get
 * their own identifiers from the toolkit. The real-input tests press keys through the windowing
 * system and pump events until the recording shows the outcome.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <memory>

#include "tests/gui/LayoutFrames.h"
#include "tests/support/EventPump.h"
#include "tests/support/RealInput.h"

namespace
{
using Frame = FrameUnderTest<RecordingFrame>;

// Picks the wxEvent subclass that matches the type, so each handler gets the class it is bound
// for. Menu, choice, button and combobox events all fall through to wxCommandEvent.
std::unique_ptr<wxEvent> MakeEvent(wxEventType type, int id)
{
    if (type == wxEVT_CLOSE_WINDOW)
        return std::make_unique<wxCloseEvent>(type, id);
    if (type == wxEVT_KEY_DOWN)
    {
        // wxKeyEvent's constructor takes only the type, so the id is set afterwards.
        auto key = std::make_unique<wxKeyEvent>(type);
        key->SetId(id);
        return key;
    }
    if (type == wxEVT_SET_FOCUS || type == wxEVT_KILL_FOCUS)
        return std::make_unique<wxFocusEvent>(type, id);
    return std::make_unique<wxCommandEvent>(type, id);
}

// Where each event comes from; menu commands carry the item's identifier.
struct Connection
{
    const char* handler;
    // The window whose handler chain processes the event and whose pointer is expected back as the
    // recorded source.
    wxWindow* (*source)(RecordingFrame&);
    wxEventType type;
    // Null means the id is the source window's own GetId().
    int (*menuId)(RecordingFrame&);
};

wxWindow* TheFrame(RecordingFrame& f)
{
    return &f;
}
} // namespace

TEST(Wiring, EachOfTheEighteenConnectionsReachesItsHandlerOnTheFrame)
{
    const Connection connections[] = {
        {"OnClose", TheFrame, wxEVT_CLOSE_WINDOW, nullptr},
        {"OnKeyDown", TheFrame, wxEVT_KEY_DOWN, nullptr},
        {"OnConnect", TheFrame, wxEVT_MENU, [](RecordingFrame& f) { return f.ConnectMenuId(); }},
        {"OnDisconnect", TheFrame, wxEVT_MENU,
         [](RecordingFrame& f) { return f.DisconnectMenuId(); }},
        {"OnQuit", TheFrame, wxEVT_MENU, [](RecordingFrame&) { return 1000; }},
        {"OnFind", TheFrame, wxEVT_MENU, [](RecordingFrame&) { return 1003; }},
        {"OnClearAnswers", TheFrame, wxEVT_MENU, [](RecordingFrame&) { return 1004; }},
        {"OnGetStatus", TheFrame, wxEVT_MENU, [](RecordingFrame&) { return 1001; }},
        {"OnAbout", TheFrame, wxEVT_MENU, [](RecordingFrame&) { return 1002; }},
        {"OnPlayerSelected", [](RecordingFrame& f) -> wxWindow* { return f.m_playerChoice; },
         wxEVT_CHOICE, nullptr},
        {"OnKick", [](RecordingFrame& f) -> wxWindow* { return f.m_kickButton; }, wxEVT_BUTTON,
         nullptr},
        {"OnBan", [](RecordingFrame& f) -> wxWindow* { return f.m_banButton; }, wxEVT_BUTTON,
         nullptr},
        {"OnAnswerKillFocus", [](RecordingFrame& f) -> wxWindow* { return f.m_answerText; },
         wxEVT_KILL_FOCUS, nullptr},
        {"OnAnswerSetFocus", [](RecordingFrame& f) -> wxWindow* { return f.m_answerText; },
         wxEVT_SET_FOCUS, nullptr},
        {"OnCommandSelected", [](RecordingFrame& f) -> wxWindow* { return f.m_commandCombo; },
         wxEVT_COMBOBOX, nullptr},
        {"OnKeyDown", [](RecordingFrame& f) -> wxWindow* { return f.m_commandCombo; },
         wxEVT_KEY_DOWN, nullptr},
        {"OnKeyDown", [](RecordingFrame& f) -> wxWindow* { return f.m_argumentText; },
         wxEVT_KEY_DOWN, nullptr},
        {"OnSend", [](RecordingFrame& f) -> wxWindow* { return f.m_sendButton; }, wxEVT_BUTTON,
         nullptr},
    };
    Frame frame;
    for (const Connection& connection : connections)
    {
        wxWindow* source = connection.source(*frame);
        // Menu rows use the frame as source, so their id must come from the table. For example,
        // OnQuit is sent from the frame with id 1000.
        const int id = connection.menuId ? connection.menuId(*frame) : source->GetId();
        SCOPED_TRACE(std::string(connection.handler) + " from " + source->GetName().ToStdString());
        // Cleared so only this event's calls count. The size check below also catches a second
        // binding that answers the same event.
        frame->calls.clear();
        std::unique_ptr<wxEvent> event = MakeEvent(connection.type, id);
        event->SetEventObject(source);
        // Focus and key events do not propagate to parents in wxWidgets. Those rows pass only if
        // the handler is reached from the control's own chain.
        source->ProcessWindowEvent(*event);
        ASSERT_EQ(1u, frame->calls.size());
        EXPECT_EQ(connection.handler, frame->calls[0].handler);
        EXPECT_EQ(source, frame->calls[0].source);
    }
}

TEST(Wiring, ConnectAndDisconnectUseDistinctIdentifiersFromTheToolkit)
{
    Frame frame;
    const int ids[] = {frame->ConnectMenuId(), frame->DisconnectMenuId()};
    for (int id : ids)
    {
        EXPECT_NE(wxID_NONE, id);
        // 1000 to 1004 are the fixed ids the table gives the other menu commands, so a toolkit id
        // in that range would collide with one of them.
        EXPECT_TRUE(id < 1000 || id > 1004) << id;
    }
    EXPECT_NE(ids[0], ids[1]);
}

TEST(WiringRealInput, F1ReachesOnAboutThroughTheMenuAccelerator)
{
    Frame frame;
    ASSERT_TRUE(FocusWindow(frame->m_argumentText));
    ASSERT_TRUE(PressKey("F1"));
    // The toolkit sends menu commands with the menu as their source.
    EXPECT_TRUE(PumpUntil([&] { return frame->Received("OnAbout", frame->m_helpMenu); }));
}

TEST(WiringRealInput, KeysInTheArgumentFieldReachOnKeyDownButKeysOnAButtonDoNot)
{
    Frame frame;
    // Enabled so the button can take focus and receive the key.
    frame->m_kickButton->Enable(true);
    ASSERT_TRUE(FocusWindow(frame->m_kickButton));
    frame->calls.clear();
    ASSERT_TRUE(PressKey("a"));

    // The same key in the argument field shows that keys do arrive; the X
    // server delivers keys in order, so the one on the button came first.
    ASSERT_TRUE(FocusWindow(frame->m_argumentText));
    ASSERT_TRUE(PressKey("a"));
    // Keys arrive in order, so once the field's key is recorded, the button's earlier key has
    // already been handled.
    ASSERT_TRUE(PumpUntil([&] { return frame->Received("OnKeyDown", frame->m_argumentText); }));
    // Any call recorded from the button fails here.
    for (const auto& call : frame->calls)
        EXPECT_EQ(call.source, frame->m_argumentText) << call.handler;
}
