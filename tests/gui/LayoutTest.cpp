/*
 * Checks the main window's layout as built, without the program's handlers: the labels, texts and
 * enabled state each control starts with, the menus with their accelerators and help strings, the
 * order of the frame's children, the minimum size and how extra space is shared on enlarging. Each
 * test builds its own OpenGUIFrame through FrameUnderTest, which destroys it when the test ends.
 * The last test builds the real VeltraneFrame on an empty start-up folder and saves a 600 by 500
 * screenshot of it.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <vector>

#include "ui/VeltraneFrame.h"
#include "resources/Icon.h"
#include "tests/gui/LayoutFrames.h"
#include "tests/support/EventPump.h"
#include "tests/support/RealInput.h"

namespace
{
using Frame = FrameUnderTest<OpenGUIFrame>;

// A new size may only be reported after queued events are handled, so this pumps events and
// returns whether the frame reached the size before PumpUntil gave up; callers assert on the
// result.
bool ResizeTo(wxFrame& frame, const wxSize& size)
{
    frame.SetSize(size);
    return PumpUntil([&] { return frame.GetSize() == size; });
}
} // namespace

TEST(Layout, ControlsStartWithTheirLabelsAndTextsAndTheThreeButtonsDisabled)
{
    Frame frame;
    EXPECT_EQ("Veltrane", frame->GetTitle());
    const std::pair<wxWindow*, const char*> labels[] = {
        {frame->m_hostnameLabel, "hostname: ?"}, {frame->m_mapLabel, "map: ?"},
        {frame->m_playersLabel, "players: ?"},   {frame->m_spareLabel, ""},
        {frame->m_kickButton, "kick"},           {frame->m_banButton, "ban"},
        {frame->m_sendButton, "Send"},
    };
    for (const auto& [window, label] : labels)
        EXPECT_EQ(label, window->GetLabel());
    // The button's label goes into the failure message, so a failure names which of the three
    // buttons was enabled.
    for (wxButton* button : {frame->m_kickButton, frame->m_banButton, frame->m_sendButton})
        EXPECT_FALSE(button->IsEnabled()) << button->GetLabel();

    EXPECT_EQ(0u, frame->m_playerChoice->GetCount());
    // With no entries, the choice has no selection, which wxChoice reports as wxNOT_FOUND.
    EXPECT_EQ(wxNOT_FOUND, frame->m_playerChoice->GetSelection());
    EXPECT_EQ(0u, frame->m_commandCombo->GetCount());
    EXPECT_EQ("", frame->m_commandCombo->GetValue());
    EXPECT_EQ("", frame->m_argumentText->GetValue());
    EXPECT_TRUE(frame->m_answerText->IsMultiLine());
    EXPECT_FALSE(frame->m_answerText->IsEditable());
    EXPECT_EQ("", frame->m_answerText->GetValue());
    EXPECT_EQ(1, frame->m_statusBar->GetFieldsCount());
    EXPECT_EQ("", frame->m_statusBar->GetStatusText(0));
    // GroupBox searches the frame's children by label, so a box that is renamed or missing shows
    // up here as null.
    for (const char* label : {"Server Info", "Server Answers", "Server Commands"})
        EXPECT_NE(nullptr, frame->GroupBox(label)) << label;
}

TEST(Layout, MenusHoldTheirItemsWithAcceleratorsAndHelpStrings)
{
    Frame frame;
    ASSERT_EQ(4u, frame->m_menuBar->GetMenuCount());
    EXPECT_EQ("&Server", frame->m_menuBar->GetMenuLabel(0));
    EXPECT_EQ("&Edit", frame->m_menuBar->GetMenuLabel(1));
    EXPECT_EQ("Actions", frame->m_menuBar->GetMenuLabel(2));
    EXPECT_EQ("&Help", frame->m_menuBar->GetMenuLabel(3));

    struct Item
    {
        wxMenu* menu;
        int id;
        const char* text;
        const char* help;
    };
    // The Connect and Disconnect ids are asked of the frame; the other items are looked up by
    // literal ids.
    const Item items[] = {
        {frame->m_serverMenu, frame->ConnectMenuId(), "Connect\tF3", ""},
        {frame->m_serverMenu, frame->DisconnectMenuId(), "Disconnect\tF4", ""},
        {frame->m_serverMenu, 1000, "&Quit\tAlt+F4", "Quit the application"},
        {frame->m_editMenu, 1003, "&Find...\tCtrl+F", "Find text in the answers"},
        {frame->m_editMenu, 1004, "C&lear answers\tCtrl+L", "Empty the answers pane"},
        {frame->m_actionsMenu, 1001, "GetStatus\tF5", "Get server status"},
        {frame->m_helpMenu, 1002, "&About\tF1", "Show info about this application"},
    };
    for (const Item& item : items)
    {
        SCOPED_TRACE(item.text);
        wxMenuItem* found = item.menu->FindItem(item.id);
        ASSERT_NE(nullptr, found);
        // The item label holds the mnemonic ampersand and, after a tab, the accelerator, so one
        // comparison checks both.
        EXPECT_EQ(item.text, found->GetItemLabel());
        EXPECT_EQ(item.help, found->GetHelp());
    }
    // These counts catch items added beyond the listed ones; the Actions and Help menus are not
    // counted.
    EXPECT_EQ(3u, frame->m_serverMenu->GetMenuItemCount());
    EXPECT_EQ(2u, frame->m_editMenu->GetMenuItemCount());
}

// Keyboard (Tab) navigation follows the order of the frame's children.
TEST(Layout, TabOrderIsTheCreationOrder)
{
    Frame frame;
    const std::vector<wxWindow*> expected = {
        frame->GroupBox("Server Info"),
        frame->m_hostnameLabel,
        frame->m_mapLabel,
        frame->m_playersLabel,
        frame->m_spareLabel,
        frame->m_playerChoice,
        frame->m_kickButton,
        frame->m_banButton,
        frame->GroupBox("Server Answers"),
        frame->m_answerText,
        frame->GroupBox("Server Commands"),
        frame->m_commandCombo,
        frame->m_argumentText,
        frame->m_sendButton,
    };
    // The status bar and menu bar are left out, so that only the layout's own controls are
    // compared with the list.
    std::vector<wxWindow*> children;
    for (wxWindow* child : frame->GetChildren())
        if (child != frame->m_statusBar && child != frame->m_menuBar)
            children.push_back(child);
    EXPECT_EQ(expected, children);
}

TEST(Layout, WindowCannotShrinkBelowItsMinimumSize)
{
    Frame frame;
    frame->Show();
    EXPECT_EQ(wxSize(600, 500), frame->GetMinSize());
    EXPECT_EQ(wxSize(600, 500), frame->GetSize());
    frame->SetSize(wxSize(300, 200));
    // 300 by 200 is below the minimum size, so after the toolkit has had 100 ms to act the frame
    // must still be 600 by 500.
    PumpFor(100);
    EXPECT_EQ(wxSize(600, 500), frame->GetSize());
}

TEST(Layout, EnlargingGrowsOnlyTheAnswersHeightAndTheArgumentWidth)
{
    Frame frame;
    frame->Show();
    // Pinning the starting size gives a known baseline for the differences measured below.
    ASSERT_TRUE(ResizeTo(*frame, wxSize(600, 500)));
    std::vector<wxWindow*> watched = {frame->GroupBox("Server Info"),
                                      frame->GroupBox("Server Answers"),
                                      frame->GroupBox("Server Commands"),
                                      frame->m_commandCombo,
                                      frame->m_argumentText,
                                      frame->m_sendButton};
    std::vector<wxSize> before;
    for (wxWindow* window : watched)
        before.push_back(window->GetSize());

    ASSERT_TRUE(ResizeTo(*frame, wxSize(900, 800)));
    // The sizers lay out the children after the frame itself has resized, so the sizes are read
    // only once the answers box has changed.
    ASSERT_TRUE(PumpUntil([&] { return watched[1]->GetSize() != before[1]; }));
    // Width, height change of each watched window.
    const wxSize expected[] = {{300, 0}, {300, 300}, {300, 0}, {0, 0}, {300, 0}, {0, 0}};
    // Going from 600 by 500 to 900 by 800 adds 300 in each direction: the width goes to the three
    // boxes and the argument field, all of the height goes to the answers box, and the combo box
    // and Send button keep their sizes.
    for (size_t i = 0; i < watched.size(); ++i)
    {
        SCOPED_TRACE(watched[i]->GetName() + " " + watched[i]->GetLabel());
        EXPECT_EQ(expected[i], watched[i]->GetSize() - before[i]);
    }
}

// Kept as a build artifact so that a person can look at the window.
TEST(Layout, MainWindowScreenshotIsSaved)
{
    // CreateTempFileName makes a file with a unique name; that file is removed and a directory of
    // the same name made, so the frame starts with an empty folder.
    const wxString startupDir = wxFileName::CreateTempFileName("veltrane-startup");
    wxRemoveFile(startupDir);
    ASSERT_TRUE(wxMkdir(startupDir));
    auto* frame = new VeltraneFrame(nullptr, nullptr, startupDir);
    frame->SetIcons(VeltraneIconBundle());
    const wxString path = wxString(VELTRANE_ARTIFACTS_DIR) + "/main-window.png";
    // Removing an earlier screenshot means a stale file cannot pass the checks below.
    if (wxFileExists(path))
        wxRemoveFile(path);
    const bool saved = SaveScreenshot(frame, path);
    frame->Destroy();
    // Clean-up comes before the assertion, since a failed ASSERT_TRUE returns from the test at
    // once.
    wxRmdir(startupDir);

    ASSERT_TRUE(saved);
    // Loading a PNG needs its image handler, which is added only if it is not already registered.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(wxSize(600, 500), image.GetSize());
}
