#include "console/VeltraneFrame.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "console/About.h"
#include "console/AnswerPane.h"
#include "console/ServerAddress.h"
#include "console/StatusAnswer.h"
#include "gui/AccessibleName.h"

namespace
{
// Window texts, shown as written.
const char* const TITLE = "Veltrane";
const char* const TITLE_RCON_MODE = "Veltrane (rcon Mode)";
// While connected to a server picked from servers.txt the title names it, so
// that an admin with several windows knows which one sends where.
const char* const LISTED_SERVER_TITLE_SEPARATOR = " - ";

const char* const ASK_MODE = "Use rcon?\nYES: Use rcon.\nNO: Use netport";
const char* const ASK_MODE_CAPTION = "No config file";
const char* const ASK_HOST = "Enter hostname or IP:";
const char* const ASK_HOST_CAPTION = "No config file";
const char* const ASK_PORT_PROMPT = "Enter port:";
const char* const ASK_PORT_CAPTION = "No config File";
const long PORT_INITIAL = 1000;
const long PORT_MIN = 0;
const long PORT_MAX = 65526;
const char* const ASK_RCON_PASSWORD = "Please enter RCON password for ";
const char* const ASK_NETPORT_PASSWORD = "Please enter NetCon password for ";

const char* const STATUS_COMMAND = "status";
const char* const KICK_COMMAND = "kickid ";
const char* const KICK_REASON = " kicked by remote console";
const char* const BAN_COMMAND = "banid ";
const char* const BAN_MINUTES = "60 ";

// Status-bar messages that pass through the translation lookup; wxTRANSLATE
// marks them for a catalogue tool. "Unable to connect." is looked up in
// netport mode only, so it has a name in each block.
const LookedUpText RCON_ALREADY_CONNECTED = {wxTRANSLATE("Can't connect RCON: Already connected.")};
const LookedUpText NETPORT_ALREADY_CONNECTED = {wxTRANSLATE("Can't connect: Already connected.")};
const LookedUpText NETPORT_UNABLE_TO_CONNECT = {wxTRANSLATE("Unable to connect.")};
const LookedUpText NETPORT_CONNECTED = {wxTRANSLATE("Connected.")};
const LookedUpText DISCONNECTING = {wxTRANSLATE("Disconnecting...")};
const LookedUpText RCON_DISCONNECTED = {wxTRANSLATE("RCON disconnected.")};
const LookedUpText NETPORT_DISCONNECTED = {wxTRANSLATE("Disconnected.")};
const LookedUpText NETPORT_NOT_CONNECTED = {wxTRANSLATE("Can't execute command: Not connected.")};
const LookedUpText STATUS_NOT_CONNECTED = {wxTRANSLATE("Can't get status: Not connected.")};

// Status-bar messages shown as written.
const char* const RCON_CONNECTED = "RCON connected.";
const char* const RCON_AUTH_FAILED = "Authentication failed.";
const char* const RCON_BANNED = "Your IP is banned.";
const char* const RCON_UNABLE_TO_CONNECT = "Unable to connect.";
const char* const RCON_NOT_CONNECTED = "Can't execute RCON command: Not connected.";
const char* const WAITING_FOR_ANSWER = "Waiting for answer...";
const char* const CONNECTION_LOST = "Connection lost.";
const char* const UNHANDLED_SOCKET_EVENT = "WARNING: Unhandled socket event!";
const char* const KICK_REFUSED = "Can't kick: No steamid selected.";
const char* const BAN_REFUSED = "Can't ban: No steamid selected.";

// Socket events come to the frame with these ids: every event of the netport
// connection, and the rcon client's lost connection.
const int NETPORT_SOCKET_ID = 2000;
const int RCON_SOCKET_ID = 2001;

// Longer answers replace the pane's text instead of being appended.
const size_t MAX_APPENDED_ANSWER = 32000;
} // namespace

// Connecting, sending and the dialogs wait inside their handlers while the
// toolkit keeps dispatching events, Quit and window close among them. Deleting
// the window there would pull the frame and its transports from under the
// waiting call, so Quit only asks for the end, which comes when the last such
// handler returns. Every call that waits is followed by ProgramEnding(), and
// the handler returns at once when it says so.
class VeltraneFrame::NestedLoopScope
{
public:
    explicit NestedLoopScope(VeltraneFrame& frame) : m_frame(frame) { ++m_frame.m_nestedLoops; }
    ~NestedLoopScope()
    {
        if (--m_frame.m_nestedLoops == 0 && m_frame.m_endRequested)
            m_frame.Destroy();
    }
    NestedLoopScope(const NestedLoopScope&) = delete;
    NestedLoopScope& operator=(const NestedLoopScope&) = delete;

    // Quit or a window close came during the wait: the window is hidden and its
    // connections closed, and nothing more is to be shown or sent.
    bool ProgramEnding() const { return m_frame.m_endRequested; }

private:
    VeltraneFrame& m_frame;
};

VeltraneFrame::VeltraneFrame(wxWindow* parent, UserDialogs* dialogs, const wxString& startupDir)
    : GUIFrame(parent, wxID_ANY, TITLE, wxDefaultPosition, wxSize(600, 500),
               wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL),
      m_netSocket(new wxSocketClient(wxSOCKET_NONE)), m_awaitingStatus(false), m_rconMode(false),
      m_configLoaded(false), m_outputPaused(false), m_rconClient(new wxRConSocketClient(0)),
      m_ownDialogs(dialogs ? nullptr : new ToolkitDialogs),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()),
      m_netport(*m_netSocket, *this, NETPORT_SOCKET_ID, *this)
{
    ReadConfigFile(startupDir);
    ReadCommandsFile(startupDir);
    ReadServersFile(startupDir);
    Connect(NETPORT_SOCKET_ID, wxEVT_SOCKET, wxSocketEventHandler(VeltraneFrame::OnSocketEvent));
    Connect(RCON_SOCKET_ID, wxEVT_SOCKET, wxSocketEventHandler(VeltraneFrame::OnRConSocketEvent));
    m_rconClient->ReportLostConnectionTo(*this, RCON_SOCKET_ID);
    // GTK would give the first control, the answers pane, the focus, which
    // pauses netport output before the user ever looked there. Admins type next.
    m_commandCombo->SetFocus();
}

VeltraneFrame::~VeltraneFrame()
{
    // Destroy() closes an open connection and defers the deletion until no
    // socket operation can still be in progress.
    m_netSocket->Destroy();
    m_rconClient->Destroy();
}

void VeltraneFrame::ReadConfigFile(const wxString& startupDir)
{
    std::string bytes;
    if (!ReadFileBytes(startupDir + "/config.txt", bytes))
        return;
    m_config = ReadServerConfig(SplitTextFileLines(bytes));
    UseConfiguredServer();
    if (m_rconMode)
        SetTitle(TITLE_RCON_MODE);
    m_configLoaded = true;
}

// Both are tried, as a later Connect reports an unusable address only then.
void VeltraneFrame::UseServerAddress(const wxString& host, const wxString& port)
{
    const bool hostSet = SetServerHost(m_address, host);
    const bool portSet = SetServerPort(m_address, port);
    m_addressUsable = hostSet && portSet;
}

void VeltraneFrame::UseConfiguredServer()
{
    UseServerAddress(m_config.host, m_config.port);
    m_rconMode = m_config.rconMode;
    m_addressFromList = false;
}

void VeltraneFrame::ReadCommandsFile(const wxString& startupDir)
{
    std::string bytes;
    if (!ReadFileBytes(startupDir + "/commands.txt", bytes))
        return;
    const std::vector<wxString> entries =
        CommandEntries(SplitTextFileLines(bytes, MAX_COMMAND_ENTRIES));
    wxArrayString items;
    items.reserve(entries.size());
    for (const wxString& entry : entries)
        items.push_back(entry);
    if (!items.empty())
        m_commandCombo->Append(items);
}

void VeltraneFrame::ReadServersFile(const wxString& startupDir)
{
    std::string bytes;
    if (!ReadFileBytes(startupDir + "/servers.txt", bytes))
        return;
    const ServerList list = ReadServerList(SplitTextFileLines(bytes));
    m_listedServers = list.servers;
    std::vector<wxString> labels;
    for (size_t i = 0; i < m_listedServers.size(); ++i)
        labels.push_back(ServerMenuLabel(m_listedServers[i],
                                         i < 9 ? wxString::Format("Ctrl+%zu", i + 1) : wxString()));
    m_firstListedId = AddConnectToMenu(labels);
    if (!labels.empty())
        Connect(m_firstListedId, m_firstListedId + static_cast<int>(labels.size()) - 1,
                wxEVT_COMMAND_MENU_SELECTED, wxCommandEventHandler(VeltraneFrame::OnConnectTo));
    const wxString skipped = SkippedServerLinesText(list);
    if (!skipped.empty())
        SetStatus(skipped);
}

void VeltraneFrame::SetStatus(LookedUpText message)
{
    SetStatus(wxGetTranslation(message.text));
}

void VeltraneFrame::SetStatus(const wxString& message)
{
    m_statusBar->SetStatusText(message, 0);
    SetAccessibleStatusText(m_statusBar, message);
}

// --- Connecting and disconnecting -------------------------------------------

void VeltraneFrame::OnConnect(wxCommandEvent& WXUNUSED(event))
{
    NestedLoopScope scope(*this);
    // A server picked from servers.txt counted for that attempt only; Connect
    // means config.txt's server again, unless that connection is still up.
    if (m_configLoaded && m_addressFromList && !m_rconClient->IsConnected() &&
        !m_netSocket->IsConnected())
        UseConfiguredServer();
    if (!m_configLoaded && !AskForServer(scope))
        return;
    ConnectInMode(scope);
}

void VeltraneFrame::ConnectInMode(const NestedLoopScope& scope)
{
    if (m_rconMode)
        ConnectRConMode(scope);
    else
        ConnectNetportMode(scope);
}

// A server from the Connect to menu: a Connect to its mode, host and port, with
// Connect's address rules, dialogs and messages. One server at a time: while
// either connection is up nothing is connected.
void VeltraneFrame::OnConnectTo(wxCommandEvent& event)
{
    if (m_rconClient->IsConnected() || m_netSocket->IsConnected())
    {
        SetStatus(m_rconMode ? RCON_ALREADY_CONNECTED : NETPORT_ALREADY_CONNECTED);
        return;
    }
    const size_t index = static_cast<size_t>(event.GetId() - m_firstListedId);
    if (index >= m_listedServers.size())
        return;
    const ListedServer& server = m_listedServers[index];
    NestedLoopScope scope(*this);
    UseServerAddress(server.host, server.port);
    m_rconMode = server.rconMode;
    m_addressFromList = true;
    const wxString title = GetTitle();
    ConnectInMode(scope);
    if (scope.ProgramEnding())
        return;
    if (!ConnectedInMode())
    {
        SetTitle(title);
        return;
    }
    m_titleBeforeListed = title;
    SetTitle((m_rconMode ? TITLE_RCON_MODE : TITLE) + wxString(LISTED_SERVER_TITLE_SEPARATOR) +
             server.name);
}

bool VeltraneFrame::ConnectedInMode() const
{
    if (m_rconMode)
        return m_rconClient->IsConnected();
    return m_netSocket->IsConnected() && m_sendButton->IsEnabled();
}

// The title names a listed server only while connected to it.
void VeltraneFrame::ForgetListedServer()
{
    if (m_titleBeforeListed.empty())
        return;
    SetTitle(m_titleBeforeListed);
    m_titleBeforeListed.clear();
}

// Without config.txt every Connect asks for mode, host and port, each dialog
// with its fixed defaults. Cancel in any of them ends the attempt and leaves
// mode and address as they were.
bool VeltraneFrame::AskForServer(const NestedLoopScope& scope)
{
    bool rconMode = false;
    wxString host;
    long port = -1;
    if (!m_dialogs->AskYesNo(this, ASK_MODE, ASK_MODE_CAPTION, rconMode) || scope.ProgramEnding() ||
        !m_dialogs->AskText(ASK_HOST, ASK_HOST_CAPTION, host) || scope.ProgramEnding() ||
        !m_dialogs->AskNumber(wxEmptyString, ASK_PORT_PROMPT, ASK_PORT_CAPTION, PORT_INITIAL,
                              PORT_MIN, PORT_MAX, port) ||
        scope.ProgramEnding())
        return false;
    m_rconMode = rconMode;
    m_addressUsable = SetServerHost(m_address, host);
    m_address.Service(static_cast<unsigned short>(port));
    return true;
}

void VeltraneFrame::ConnectRConMode(const NestedLoopScope& scope)
{
    if (m_rconClient->IsConnected())
    {
        SetStatus(RCON_ALREADY_CONNECTED);
        return;
    }
    SetTitle(TITLE_RCON_MODE);
    if (!m_addressUsable)
    {
        SetStatus(RCON_UNABLE_TO_CONNECT);
        return;
    }
    wxString password;
    if (!m_dialogs->AskPassword(ASK_RCON_PASSWORD + m_address.IPAddress(), wxEmptyString,
                                password) ||
        scope.ProgramEnding())
        return;
    const int result = m_rconClient->ConnectRCon(m_address, password);
    if (scope.ProgramEnding())
        return;
    switch (result)
    {
    case wxRCON_CONNECTED:
        SetStatus(RCON_CONNECTED);
        m_sendButton->Enable(true);
        break;
    case wxRCON_AUTH_FAILED:
        SetStatus(RCON_AUTH_FAILED);
        break;
    case wxRCON_BANNED:
        SetStatus(RCON_BANNED);
        break;
    default:
        SetStatus(RCON_UNABLE_TO_CONNECT);
        break;
    }
}

void VeltraneFrame::ConnectNetportMode(const NestedLoopScope& scope)
{
    if (m_netSocket->IsConnected())
    {
        SetStatus(NETPORT_ALREADY_CONNECTED);
        return;
    }
    if (!m_addressUsable || !m_netport.Open(m_address))
    {
        if (!scope.ProgramEnding())
            SetStatus(NETPORT_UNABLE_TO_CONNECT);
        return;
    }
    if (scope.ProgramEnding())
        return;
    SetStatus(NETPORT_CONNECTED);
    wxString password;
    const bool answered = AskNetportPassword(password);
    if (scope.ProgramEnding())
        return;
    if (!answered)
    {
        // Nothing is sent without a password the user confirmed.
        m_netport.Close();
        SetStatus(NETPORT_DISCONNECTED);
        return;
    }
    m_netport.WriteLogin(password);
    if (scope.ProgramEnding())
        return;
    // A server that hung up meanwhile has been reported lost, or will be.
    m_sendButton->Enable(m_netSocket->IsConnected());
}

// The server may write while the dialog is open (a greeting, a refusal); that
// text is shown, in order, once the dialog has closed.
bool VeltraneFrame::AskNetportPassword(wxString& password)
{
    m_netportPasswordOpen = true;
    const bool answered = m_dialogs->AskPassword(ASK_NETPORT_PASSWORD + m_address.IPAddress(),
                                                 wxEmptyString, password);
    m_netportPasswordOpen = false;
    ShowHeldNetportText();
    return answered;
}

void VeltraneFrame::OnDisconnect(wxCommandEvent& WXUNUSED(event))
{
    m_sendButton->Enable(false);
    SetStatus(DISCONNECTING);
    if (m_rconMode)
    {
        m_exchangeInterrupted = m_exchangeRunning;
        m_rconClient->Close();
        if (m_rconClient->IsConnected())
            return;
        SetStatus(RCON_DISCONNECTED);
        ForgetListedServer();
    }
    else
    {
        m_netport.Close();
        if (m_netSocket->IsConnected())
            return;
        SetStatus(NETPORT_DISCONNECTED);
        ForgetListedServer();
    }
}

void VeltraneFrame::ReportConnectionLost()
{
    m_sendButton->Enable(false);
    SetStatus(CONNECTION_LOST);
    ForgetListedServer();
}

void VeltraneFrame::OnQuit(wxCommandEvent& WXUNUSED(event))
{
    EndProgram();
}

void VeltraneFrame::OnClose(wxCloseEvent& WXUNUSED(event))
{
    EndProgram();
}

void VeltraneFrame::EndProgram()
{
    if (m_nestedLoops == 0)
    {
        Destroy();
        return;
    }
    // Closing interrupts the wait under way, so that a server that never goes
    // quiet cannot keep the program alive after its window is gone.
    m_endRequested = true;
    Hide();
    m_rconClient->Close();
    m_netport.Close();
}

// --- Sending and answers ----------------------------------------------------

void VeltraneFrame::OnSend(wxCommandEvent& WXUNUSED(event))
{
    SendTypedLine(false);
}

// `statusRequest`: the line is GetStatus's "status", whose answer is read for
// the Server Info group, but only if it actually goes out.
void VeltraneFrame::SendTypedLine(bool statusRequest)
{
    // The disabled button is the one gate: it also stops Enter, GetStatus and a
    // call nested inside a running rcon exchange.
    if (!m_sendButton->IsEnabled())
        return;
    NestedLoopScope scope(*this);
    if (m_rconMode)
        SendRCon(scope, statusRequest);
    else
        SendNetport(statusRequest);
}

void VeltraneFrame::SendNetport(bool statusRequest)
{
    if (!m_netSocket->IsConnected())
    {
        SetStatus(NETPORT_NOT_CONNECTED);
        return;
    }
    const CommandLine line = LineGoingOut(statusRequest);
    m_netport.WriteCommand(line.command, line.argument);
}

void VeltraneFrame::SendRCon(const NestedLoopScope& scope, bool statusRequest)
{
    if (!m_rconClient->IsConnected())
    {
        SetStatus(RCON_NOT_CONNECTED);
        return;
    }
    SetStatus(WAITING_FOR_ANSWER);
    m_sendButton->Enable(false);
    const CommandLine line = LineGoingOut(statusRequest);
    wxString answer;
    if (!RunRConExchange(scope, line.Text(), answer))
        return;
    SetStatus(wxEmptyString);
    m_sendButton->Enable(true);
    if (statusRequest)
        ParseStatus(answer);
    ShowRConAnswer(answer);
    if (m_lostInExchange)
        ReportConnectionLost();
}

// False when a Disconnect or Quit during the wait ended the exchange; the
// window then stays as that command left it.
bool VeltraneFrame::RunRConExchange(const NestedLoopScope& scope, const wxString& line,
                                    wxString& answer)
{
    m_exchangeRunning = true;
    m_exchangeInterrupted = false;
    m_lostInExchange = false;
    answer = m_rconClient->Execute(line);
    m_exchangeRunning = false;
    return !m_exchangeInterrupted && !scope.ProgramEnding();
}

// The line as it goes out, kept in the history; GetStatus's "status" arms the
// status wait here, only once it is really sent.
CommandLine VeltraneFrame::LineGoingOut(bool statusRequest)
{
    const CommandLine line = LineToSend(TypedLine());
    m_history.Add(line);
    if (statusRequest)
        StartStatusWait();
    return line;
}

void VeltraneFrame::ShowRConAnswer(const wxString& answer)
{
    const wxString shown = ShownInAnswers(answer);
    if (answer.length() <= MAX_APPENDED_ANSWER)
        m_answerText->AppendText(shown);
    else
        m_answerText->SetValue(m_answerText->GetValue() + shown);
}

wxString VeltraneFrame::ShownInAnswers(const wxString& text) const
{
    const int lastLine = m_answerText->GetNumberOfLines() - 1;
    size_t column = lastLine >= 0 ? m_answerText->GetLineLength(lastLine) : 0;
    return BreakLongLines(text, column);
}

CommandLine VeltraneFrame::TypedLine() const
{
    return {m_commandCombo->GetValue(), m_argumentText->GetValue()};
}

void VeltraneFrame::ShowLine(const CommandLine& line)
{
    m_commandCombo->SetValue(line.command);
    m_argumentText->ChangeValue(line.argument);
    m_argumentText->SetInsertionPointEnd();
}

// Up and Down in the argument field walk through the lines sent before; the
// command box keeps its own list and keys. With NumLock off the keypad's
// arrows have key codes of their own and do the same.
bool VeltraneFrame::BrowseHistory(int key)
{
    const bool up = key == WXK_UP || key == WXK_NUMPAD_UP;
    const bool down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
    CommandLine shown;
    if (up && m_history.Older(TypedLine(), shown))
        ShowLine(shown);
    else if (down && m_history.Newer(shown))
        ShowLine(shown);
    return up || down;
}

void VeltraneFrame::OnKeyDown(wxKeyEvent& event)
{
    // The keypad's Enter has a key code of its own.
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        wxCommandEvent send(wxEVT_COMMAND_BUTTON_CLICKED, m_sendButton->GetId());
        OnSend(send);
        return;
    }
    if (event.GetEventObject() == m_argumentText && BrowseHistory(key))
        return;
#ifdef __WXMSW__
    // A Windows combo box takes F4 to open its list before the menu's
    // accelerator sees it; in this window F4 is Disconnect wherever the focus is.
    if (key == WXK_F4 && !event.HasAnyModifiers() && event.GetEventObject() == m_commandCombo)
    {
        wxCommandEvent disconnect(wxEVT_COMMAND_MENU_SELECTED, DisconnectMenuId());
        OnDisconnect(disconnect);
        return;
    }
#endif
    event.Skip();
}

void VeltraneFrame::OnCommandSelected(wxCommandEvent& WXUNUSED(event))
{
    m_argumentText->ChangeValue(wxEmptyString);
}

void VeltraneFrame::OnAnswerSetFocus(wxFocusEvent& event)
{
    m_outputPaused = true;
    event.Skip();
}

void VeltraneFrame::OnAnswerKillFocus(wxFocusEvent& event)
{
    m_outputPaused = false;
    ShowHeldNetportText();
    event.Skip();
}

void VeltraneFrame::OnSocketEvent(wxSocketEvent& event)
{
    if (!m_netport.OnSocketEvent(event.GetSocketEvent()))
        SetStatus(UNHANDLED_SOCKET_EVENT);
}

void VeltraneFrame::OnRConSocketEvent(wxSocketEvent& WXUNUSED(event))
{
    // A loss queued for an earlier connection, or for the rcon connection
    // left open when a Connect chose netport, says nothing about Send now.
    if (!m_rconMode || m_rconClient->IsConnected())
        return;
    // A loss inside an exchange is shown after that exchange's answer.
    if (m_exchangeRunning)
        m_lostInExchange = true;
    else
        ReportConnectionLost();
}

void VeltraneFrame::OnNetportText(const wxString& text)
{
    m_heldNetportText += text;
    ShowHeldNetportText();
    if (m_awaitingStatus)
        CollectStatusText(text);
}

void VeltraneFrame::OnNetportLost()
{
    ReportConnectionLost();
}

// A status answer that never brings "#end" ends with a second of silence.
void VeltraneFrame::OnNetportQuiet()
{
    if (m_awaitingStatus)
        ParseStatus(m_statusBuffer);
}

// Netport text waits while the user reads in the answers pane and while the
// password dialog is open.
void VeltraneFrame::ShowHeldNetportText()
{
    if (m_outputPaused || m_netportPasswordOpen || m_heldNetportText.empty())
        return;
    m_answerText->AppendText(ShownInAnswers(m_heldNetportText));
    wxString().swap(m_heldNetportText);
}

// --- Server status and player actions ---------------------------------------

void VeltraneFrame::OnGetStatus(wxCommandEvent& WXUNUSED(event))
{
    if (!m_netSocket->IsConnected() && !m_rconClient->IsConnected())
    {
        SetStatus(STATUS_NOT_CONNECTED);
        return;
    }
    m_commandCombo->SetValue(STATUS_COMMAND);
    m_argumentText->ChangeValue(wxEmptyString);
    SendTypedLine(true);
}

// Armed only when "status" goes out: after a refused send the next answer, of
// whatever command, is no status answer.
void VeltraneFrame::StartStatusWait()
{
    m_statusBuffer.clear();
    m_awaitingStatus = true;
}

void VeltraneFrame::CollectStatusText(const wxString& text)
{
    if (AppendAndFindStatusEnd(m_statusBuffer, text))
        ParseStatus(m_statusBuffer);
}

void VeltraneFrame::ParseStatus(wxString text)
{
    m_awaitingStatus = false;
    const StatusAnswer answer = ReadStatusAnswer(text);
    // Server names may hold '&', which a plain label would take as a mnemonic.
    m_hostnameLabel->SetLabelText(answer.hostnameLine);
    m_mapLabel->SetLabelText(answer.mapLine);
    m_playersLabel->SetLabelText(answer.playersLine);
    m_playerChoice->Clear();
    m_playerIds.clear();
    wxArrayString entries;
    entries.reserve(answer.players.size());
    m_playerIds.reserve(answer.players.size());
    for (const PlayerEntry& player : answer.players)
    {
        entries.push_back(player.shown);
        m_playerIds.push_back(player.id);
    }
    if (!entries.empty())
        m_playerChoice->Append(entries);
}

void VeltraneFrame::OnPlayerSelected(wxCommandEvent& WXUNUSED(event))
{
    const bool picked = m_playerChoice->GetSelection() != wxNOT_FOUND;
    m_banButton->Enable(picked);
    m_kickButton->Enable(picked);
}

void VeltraneFrame::OnKick(wxCommandEvent& WXUNUSED(event))
{
    PreparePlayerCommand(KICK_COMMAND, wxEmptyString, KICK_REASON, KICK_REFUSED);
}

void VeltraneFrame::OnBan(wxCommandEvent& WXUNUSED(event))
{
    PreparePlayerCommand(BAN_COMMAND, BAN_MINUTES, wxEmptyString, BAN_REFUSED);
}

// Fills the two command fields for the picked player; nothing is sent until
// the user presses Send or Enter.
void VeltraneFrame::PreparePlayerCommand(const wxString& command, const wxString& argumentPrefix,
                                         const wxString& argumentSuffix, const wxString& refusal)
{
    const wxString id = SelectedPlayerId();
    if (id.empty())
    {
        SetStatus(refusal);
        return;
    }
    m_commandCombo->SetValue(command);
    m_argumentText->ChangeValue(argumentPrefix + id + argumentSuffix);
    // Where the admin reads the line over, edits it and sends it with Enter;
    // left on the button, Enter would only press kick or ban again.
    m_argumentText->SetFocus();
    m_argumentText->SetInsertionPointEnd();
}

// The id the status answer gave for the picked entry, never a reading of the
// shown text, which holds the player's chosen name. Empty without a pick.
wxString VeltraneFrame::SelectedPlayerId() const
{
    const int selection = m_playerChoice->GetSelection();
    if (selection == wxNOT_FOUND || static_cast<size_t>(selection) >= m_playerIds.size())
        return wxString();
    return m_playerIds[selection];
}

// --- About ------------------------------------------------------------------

void VeltraneFrame::OnAbout(wxCommandEvent& WXUNUSED(event))
{
    NestedLoopScope scope(*this);
    m_dialogs->ShowMessage(AboutMessage(), AboutCaption(), wxOK | wxCENTRE);
}
