#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "tests/desktop/ChildProcess.h"
#include "tests/gui/LayoutFrames.h"
#include "tests/support/EventPump.h"
#include "tests/support/RealInput.h"

// With the base handlers alone the window keeps the toolkit's default
// behaviour: every handler lets its event pass on.

TEST(BaseHandlers, CloseEventFromTheTitleBarDestroysTheWindow)
{
    FrameUnderTest<OpenGUIFrame> frame;
    frame->Show();
    // What the title bar's close button sends.
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
    close.SetEventObject(&*frame);
    close.SetCanVeto(true);
    frame->ProcessWindowEvent(close);
    EXPECT_TRUE(PumpUntil([&] { return frame.Gone(); }));
}

TEST(BaseHandlersRealInput, TypedCharactersAppearInTheCommandBoxAndTheArgumentField)
{
    FrameUnderTest<OpenGUIFrame> frame;
    ASSERT_TRUE(FocusWindow(frame->m_commandCombo));
    ASSERT_TRUE(TypeText("status"));
    EXPECT_TRUE(PumpUntil([&] { return frame->m_commandCombo->GetValue() == "status"; }))
        << frame->m_commandCombo->GetValue();

    ASSERT_TRUE(FocusWindow(frame->m_argumentText));
    ASSERT_TRUE(TypeText("de_dust2"));
    EXPECT_TRUE(PumpUntil([&] { return frame->m_argumentText->GetValue() == "de_dust2"; }))
        << frame->m_argumentText->GetValue();
}

// The program itself: one window titled "Veltrane" at 600 x 500 with the
// three icon sizes. The program is stopped by the script when it is done.
TEST(ProgramStart, ShowsOneWindowWithTitleSizeAndIcon)
{
    const char* script = "\"$1\" & pid=$!\n"
                         "trap 'kill $pid' EXIT\n"
                         // Windows come and go while the search walks the tree; an X error
                         // there ends one try, not the test.
                         "for try in $(seq 75); do\n"
                         "  wid=$(xdotool search --all --onlyvisible --pid $pid --name "
                         "'^Veltrane' 2>/dev/null) && break\n"
                         "  sleep 0.2\n"
                         "done\n"
                         "[ -n \"$wid\" ] || exit 1\n"
                         "set -- $wid\n"
                         "echo \"windows $#\"\n"
                         "xdotool getwindowname $1\n"
                         "xdotool getwindowgeometry $1\n"
                         "xprop -id $1 _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)'\n";
    std::string text;
    ASSERT_TRUE(RunCommand({"sh", "-c", script, "sh", VELTRANE_PROGRAM_PATH}, &text, "", 30000))
        << text;
    const wxString output = wxString::FromUTF8(text);
    EXPECT_TRUE(output.Contains("windows 1\n")) << output;
    EXPECT_TRUE(output.Contains("\nVeltrane")) << output;
    EXPECT_TRUE(output.Contains("Geometry: 600x500")) << output;
    for (const char* size : {"Icon (16 x 16)", "Icon (32 x 32)", "Icon (48 x 48)"})
        EXPECT_TRUE(output.Contains(size)) << output;
}
