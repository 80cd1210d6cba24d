#include "ui/VeltraneFrame.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "transport/TransportFactory.h"
#include "ui/AccessibleName.h"
#include "ui/ToolkitDialogs.h"

namespace
{
const char TITLE[] = "Veltrane";
const char FIND_CAPTION[] = "Find in answers";

UserDialogs* OwnDialogsUnless(UserDialogs* given)
{
    return given ? nullptr : new ToolkitDialogs;
}
} // namespace

VeltraneFrame::VeltraneFrame(wxWindow* parent, UserDialogs* dialogs, const wxString& startupDir)
    : GUIFrame(parent, wxID_ANY, TITLE, wxDefaultPosition, wxSize(600, 500),
               wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL),
      m_ownDialogs(OwnDialogsUnless(dialogs)), m_pane(*m_answerText),
      m_controller(*this, dialogs ? *dialogs : *m_ownDialogs, MakeTransport)
{
    Bind(wxEVT_FIND, &VeltraneFrame::OnFindNext, this);
    Bind(wxEVT_FIND_NEXT, &VeltraneFrame::OnFindNext, this);
    Bind(wxEVT_FIND_CLOSE, &VeltraneFrame::OnFindClose, this);
    m_pane.OnHeldWhileReading([this](size_t lines) { m_controller.OnOutputHeld(lines); });
    m_controller.ReadStartupFiles(startupDir);
    // GTK would give the first control, the answers pane, the focus, which
    // pauses streamed output before the user ever looked there. Admins type next.
    m_commandCombo->SetFocus();
}

VeltraneFrame::~VeltraneFrame() = default;

// --- What the controller shows ----------------------------------------------

// The one place the window follows the controller's state; only what changed
// is touched, so that a selection or a caret is never reset by a redraw.
void VeltraneFrame::Render(const WindowState& state)
{
    const bool all = !m_renderedOnce;
    m_sendButton->Enable(state.canSend);
    m_actionsMenu->Enable(ID_MENU_GET_STATUS, state.canGetStatus);
    m_kickButton->Enable(state.canKick);
    m_banButton->Enable(state.canBan);
    if (GetTitle() != state.title)
        SetTitle(state.title);
    ShowServerInfo(state);
    if (all || state.statusSerial != m_shown.statusSerial)
        ShowStatus(state.status);
    m_shown = state;
    m_renderedOnce = true;
}

void VeltraneFrame::ShowServerInfo(const WindowState& state)
{
    const bool all = !m_renderedOnce;
    // Server names may hold '&', which a plain label would take as a mnemonic.
    if (all || state.hostnameLabel != m_shown.hostnameLabel)
        m_hostnameLabel->SetLabelText(state.hostnameLabel);
    if (all || state.mapLabel != m_shown.mapLabel)
        m_mapLabel->SetLabelText(state.mapLabel);
    if (all || state.playersLabel != m_shown.playersLabel)
        m_playersLabel->SetLabelText(state.playersLabel);
    if (all || state.players != m_shown.players)
    {
        m_playerChoice->Clear();
        if (!state.players.empty())
            m_playerChoice->Append(wxArrayString(state.players.size(), state.players.data()));
    }
    if (m_playerChoice->GetSelection() != state.selectedPlayer)
        m_playerChoice->SetSelection(state.selectedPlayer);
}

void VeltraneFrame::ShowStatus(const wxString& message)
{
    m_statusBar->SetStatusText(message, 0);
    SetAccessibleStatusText(m_statusBar, message);
}

CommandLine VeltraneFrame::TypedLine() const
{
    return {m_commandCombo->GetValue(), m_argumentText->GetValue()};
}

void VeltraneFrame::ShowLine(const CommandLine& line, bool focusArgument)
{
    // Setting the box's text is no pick from its list: the argument set
    // right after it stays.
    m_commandCombo->SetValue(line.command);
    m_argumentText->ChangeValue(line.argument);
    // Where the admin reads the line over, edits it and sends it with Enter;
    // left on the button, Enter would only press kick or ban again.
    if (focusArgument)
        m_argumentText->SetFocus();
    m_argumentText->SetInsertionPointEnd();
}

void VeltraneFrame::ClearArgument()
{
    m_argumentText->ChangeValue(wxEmptyString);
}

void VeltraneFrame::SetCommandWords(const std::vector<wxString>& words)
{
    if (!words.empty())
        m_commandCombo->Append(wxArrayString(words.size(), words.data()));
}

void VeltraneFrame::ListServers(const std::vector<wxString>& labels)
{
    m_firstListedId = AddConnectToMenu(labels);
    Bind(wxEVT_COMMAND_MENU_SELECTED, &VeltraneFrame::OnConnectTo, this, m_firstListedId,
         m_firstListedId + static_cast<int>(labels.size()) - 1);
}

void VeltraneFrame::AppendAnswer(const wxString& text)
{
    m_pane.Append(text);
}

void VeltraneFrame::StreamText(const wxString& text)
{
    m_pane.Stream(text);
}

void VeltraneFrame::StreamLines(const wxString& text)
{
    m_pane.StreamLines(text);
}

void VeltraneFrame::StartOnNewLine()
{
    m_pane.StartOnNewLine();
}

void VeltraneFrame::SetQuestionOpen(bool open)
{
    m_pane.SetQuestionOpen(open);
}

void VeltraneFrame::EndProgram()
{
    Destroy();
}

// --- What the admin does ----------------------------------------------------

void VeltraneFrame::OnConnect(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnConnect();
}

void VeltraneFrame::OnConnectTo(wxCommandEvent& event)
{
    m_controller.OnConnectTo(static_cast<size_t>(event.GetId() - m_firstListedId));
}

void VeltraneFrame::OnDisconnect(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnDisconnect();
}

void VeltraneFrame::OnQuit(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnQuit();
}

void VeltraneFrame::OnClose(wxCloseEvent& WXUNUSED(event))
{
    m_controller.OnQuit();
}

void VeltraneFrame::OnSend(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnSend();
}

void VeltraneFrame::OnKeyDown(wxKeyEvent& event)
{
    // The keypad's Enter has a key code of its own.
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        m_controller.OnSend();
        return;
    }
    // Up and Down in the argument field walk through the lines sent before;
    // the command box keeps its own list and keys. With NumLock off the
    // keypad's arrows have key codes of their own and do the same.
    if (event.GetEventObject() == m_argumentText)
    {
        if (key == WXK_UP || key == WXK_NUMPAD_UP)
        {
            m_controller.OnHistoryKey(true);
            return;
        }
        if (key == WXK_DOWN || key == WXK_NUMPAD_DOWN)
        {
            m_controller.OnHistoryKey(false);
            return;
        }
    }
#ifdef __WXMSW__
    // A Windows combo box takes F4 to open its list before the menu's
    // accelerator sees it; in this window F4 is Disconnect wherever the focus is.
    if (key == WXK_F4 && !event.HasAnyModifiers() && event.GetEventObject() == m_commandCombo)
    {
        m_controller.OnDisconnect();
        return;
    }
#endif
    event.Skip();
}

void VeltraneFrame::OnCommandSelected(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnCommandSelected();
}

void VeltraneFrame::OnAnswerSetFocus(wxFocusEvent& event)
{
    m_pane.SetReading(true);
    event.Skip();
}

void VeltraneFrame::OnAnswerKillFocus(wxFocusEvent& event)
{
    m_pane.SetReading(false);
    event.Skip();
}

void VeltraneFrame::OnGetStatus(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnGetStatus();
}

void VeltraneFrame::OnPlayerSelected(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnPlayerSelected(m_playerChoice->GetSelection());
}

void VeltraneFrame::OnKick(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnKick();
}

void VeltraneFrame::OnBan(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnBan();
}

void VeltraneFrame::OnAbout(wxCommandEvent& WXUNUSED(event))
{
    m_controller.OnAbout();
}

// --- Find and Clear ----------------------------------------------------------

// The search stays open beside the window; Enter finds the next match.
void VeltraneFrame::OnFind(wxCommandEvent& WXUNUSED(event))
{
    if (m_findDialog)
    {
        m_findDialog->Raise();
        return;
    }
    // Down the pane, ignoring case unless the admin asks otherwise.
    m_findData.SetFlags(wxFR_DOWN);
    m_pane.StartFind();
    m_findDialog =
        new wxFindReplaceDialog(this, &m_findData, FIND_CAPTION, wxFR_NOUPDOWN | wxFR_NOWHOLEWORD);
    m_findDialog->Show();
}

void VeltraneFrame::OnFindNext(wxFindDialogEvent& event)
{
    bool wrapped = false;
    const bool matchCase = (event.GetFlags() & wxFR_MATCHCASE) != 0;
    const bool found = m_pane.FindNext(event.GetFindString(), matchCase, wrapped);
    m_controller.OnFound(found, wrapped, event.GetFindString());
}

// The found text stays selected, and the focus goes to it: Ctrl+C copies it.
void VeltraneFrame::OnFindClose(wxFindDialogEvent& WXUNUSED(event))
{
    m_findDialog->Destroy();
    m_findDialog = nullptr;
    m_answerText->SetFocus();
}

void VeltraneFrame::OnClearAnswers(wxCommandEvent& WXUNUSED(event))
{
    m_pane.Clear();
}
