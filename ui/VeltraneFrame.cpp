#include "ui/VeltraneFrame.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "controller/About.h"
#include "config/ServerAddress.h"
#include "ui/AccessibleName.h"
#include "ui/ToolkitDialogs.h"

namespace
{
const char* const TITLE = "Veltrane";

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
// The consoles of other games, by the game's name.
const char* const ASK_CONSOLE_PASSWORD = "Please enter %s console password for ";

// Server Info as the window starts, and as every Connect starts it again.
const char* const HOSTNAME_UNKNOWN = "hostname: ?";
const char* const MAP_UNKNOWN = "map: ?";
const char* const PLAYERS_UNKNOWN = "players: ?";

// Status-bar messages that pass through the translation lookup; wxTRANSLATE
// marks them for a catalogue tool. "Unable to connect." is looked up for text
// consoles only, so it has a name in each block.
const LookedUpText RCON_ALREADY_CONNECTED = {wxTRANSLATE("Can't connect RCON: Already connected.")};
const LookedUpText CONSOLE_ALREADY_CONNECTED = {wxTRANSLATE("Can't connect: Already connected.")};
const LookedUpText CONSOLE_UNABLE_TO_CONNECT = {wxTRANSLATE("Unable to connect.")};
const LookedUpText CONSOLE_CONNECTED = {wxTRANSLATE("Connected.")};
const LookedUpText DISCONNECTING = {wxTRANSLATE("Disconnecting...")};
const LookedUpText RCON_DISCONNECTED = {wxTRANSLATE("RCON disconnected.")};
const LookedUpText CONSOLE_DISCONNECTED = {wxTRANSLATE("Disconnected.")};
const LookedUpText CONSOLE_NOT_CONNECTED = {wxTRANSLATE("Can't execute command: Not connected.")};
const LookedUpText STATUS_NOT_CONNECTED = {wxTRANSLATE("Can't get status: Not connected.")};

// Status-bar messages shown as written.
const char* const RCON_CONNECTED = "RCON connected.";
const char* const AUTH_FAILED = "Authentication failed.";
const char* const RCON_BANNED = "Your IP is banned.";
const char* const RCON_UNABLE_TO_CONNECT = "Unable to connect.";
const char* const RCON_NOT_CONNECTED = "Can't execute RCON command: Not connected.";
const char* const WAITING_FOR_ANSWER = "Waiting for answer...";
const char* const CONNECTION_LOST = "Connection lost.";
const char* const UNHANDLED_SOCKET_EVENT = "WARNING: Unhandled socket event!";
// A line the server could not take is never sent, not even in part: the
// server would drop the connection.
const char* const COMMAND_TOO_LONG = "Not sent: the command is %zu bytes too long for this server.";

// Find in the answers pane.
const char* const FIND_CAPTION = "Find in answers";
const char* const FIND_NOTHING = "Not found: \"%s\"";
const char* const FIND_WRAPPED = "Found from the top again.";

// Socket events come to the frame with these ids: the console connection's,
// and the rcon client's.
const int CONSOLE_SOCKET_ID = 2000;
const int RCON_SOCKET_ID = 2001;

bool IsRCon(const ConsoleKind& kind)
{
    return std::holds_alternative<RConDialect>(kind.dialect);
}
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
      m_ownDialogs(dialogs ? nullptr : new ToolkitDialogs),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()), m_session(NetportKind()),
      m_rcon(*this, RCON_SOCKET_ID, *this), m_console(*this, CONSOLE_SOCKET_ID, *this),
      m_pane(*m_answerText)
{
    ReadStartupFiles(startupDir);
    m_session = Session(m_servers.StartingKind());
    Bind(wxEVT_SOCKET, &VeltraneFrame::OnConsoleSocketEvent, this, CONSOLE_SOCKET_ID);
    Bind(wxEVT_SOCKET, &VeltraneFrame::OnRConSocketEvent, this, RCON_SOCKET_ID);
    Bind(wxEVT_FIND, &VeltraneFrame::OnFindNext, this);
    Bind(wxEVT_FIND_NEXT, &VeltraneFrame::OnFindNext, this);
    Bind(wxEVT_FIND_CLOSE, &VeltraneFrame::OnFindClose, this);
    UpdateWindow();
    // GTK would give the first control, the answers pane, the focus, which
    // pauses streamed output before the user ever looked there. Admins type next.
    m_commandCombo->SetFocus();
}

VeltraneFrame::~VeltraneFrame() = default;

void VeltraneFrame::ReadStartupFiles(const wxString& startupDir)
{
    std::string bytes;
    if (ReadFileBytes(startupDir + "/config.txt", bytes))
        m_servers.UseConfig(ReadServerConfig(SplitTextFileLines(bytes)));
    if (ReadFileBytes(startupDir + "/commands.txt", bytes))
    {
        wxArrayString items;
        for (const wxString& entry :
             CommandEntries(SplitTextFileLines(bytes, MAX_COMMAND_ENTRIES)))
            items.push_back(entry);
        if (!items.empty())
            m_commandCombo->Append(items);
    }
    if (ReadFileBytes(startupDir + "/servers.txt", bytes))
    {
        const ServerList list = ReadServerList(SplitTextFileLines(bytes));
        m_servers.UseList(list.servers);
        AddConnectToMenu();
        const wxString skipped = SkippedServerLinesText(list);
        if (!skipped.empty())
            SetStatus(skipped);
    }
}

void VeltraneFrame::AddConnectToMenu()
{
    const std::vector<ListedServer>& servers = m_servers.ListedServers();
    if (servers.empty())
        return;
    std::vector<wxString> labels;
    for (size_t i = 0; i < servers.size(); ++i)
        labels.push_back(ServerMenuLabel(servers[i], i));
    m_firstListedId = GUIFrame::AddConnectToMenu(labels);
    Bind(wxEVT_COMMAND_MENU_SELECTED, &VeltraneFrame::OnConnectTo, this, m_firstListedId,
         m_firstListedId + static_cast<int>(labels.size()) - 1);
}

// The one place the window follows the session.
void VeltraneFrame::UpdateWindow()
{
    m_sendButton->Enable(m_session.CanSend());
    m_actionsMenu->Enable(ID_MENU_GET_STATUS, m_session.CanGetStatus());
    const wxString title = m_session.Title();
    if (GetTitle() != title)
        SetTitle(title);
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
    ServerTarget target = m_servers.Configured();
    if (!m_servers.HasConfig() && !AskForServer(scope, target))
        return;
    ConnectTo(target, scope);
}

// A server from the Connect to menu: a Connect to its kind, host and port,
// with Connect's address rules, dialogs and messages. One server at a time:
// while either connection is up nothing is connected.
void VeltraneFrame::OnConnectTo(wxCommandEvent& event)
{
    if (m_rcon.IsConnected() || m_console.IsConnected())
    {
        SetStatus(IsRCon(m_session.Kind()) ? RCON_ALREADY_CONNECTED : CONSOLE_ALREADY_CONNECTED);
        return;
    }
    const size_t index = static_cast<size_t>(event.GetId() - m_firstListedId);
    if (index >= m_servers.ListedServers().size())
        return;
    NestedLoopScope scope(*this);
    ConnectTo(m_servers.Listed(index), scope);
}

// Without config.txt every Connect asks for mode, host and port, each dialog
// with its fixed defaults. Cancel in any of them ends the attempt.
bool VeltraneFrame::AskForServer(const NestedLoopScope& scope, ServerTarget& target)
{
    bool rconMode = false;
    long port = -1;
    if (!m_dialogs->AskYesNo(this, ASK_MODE, ASK_MODE_CAPTION, rconMode) || scope.ProgramEnding() ||
        !m_dialogs->AskText(ASK_HOST, ASK_HOST_CAPTION, target.host) || scope.ProgramEnding() ||
        !m_dialogs->AskNumber(wxEmptyString, ASK_PORT_PROMPT, ASK_PORT_CAPTION, PORT_INITIAL,
                              PORT_MIN, PORT_MAX, port) ||
        scope.ProgramEnding())
        return false;
    target.kind = rconMode ? &RConKind() : &NetportKind();
    target.port = wxString::Format("%ld", port);
    return true;
}

void VeltraneFrame::ConnectTo(const ServerTarget& target, const NestedLoopScope& scope)
{
    // Both are tried, as a later step reports an unusable address only then.
    const bool hostSet = SetServerHost(m_address, target.host);
    const bool portSet = SetServerPort(m_address, target.port);
    m_addressUsable = hostSet && portSet;
    m_session.UseKind(*target.kind);
    if (IsRCon(*target.kind) ? m_rcon.IsConnected() : m_console.IsConnected())
    {
        SetStatus(IsRCon(*target.kind) ? RCON_ALREADY_CONNECTED : CONSOLE_ALREADY_CONNECTED);
        UpdateWindow();
        return;
    }
    StartConnection(target);
    if (IsRCon(*target.kind))
        ConnectRCon(scope);
    else
        ConnectConsole(scope);
    if (!scope.ProgramEnding())
        UpdateWindow();
}

// Nothing of the server before is kept: its players are no players here.
void VeltraneFrame::StartConnection(const ServerTarget& target)
{
    m_statusWait.Cancel();
    ClearServerInfo();
    m_pane.StartOnNewLine();
    m_session.SetReady(false);
    // A listed server's kind shows only while connected to it, beside its name.
    if (target.listedName.empty())
        m_session.ShowTitleOf(*target.kind);
    m_session.SetListedServer(target.listedName);
    UpdateWindow();
}

void VeltraneFrame::ConnectRCon(const NestedLoopScope& scope)
{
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
    m_rcon.UseDialect(std::get<RConDialect>(m_session.Kind().dialect));
    const RConLogin login = m_rcon.Connect(m_address, password);
    if (scope.ProgramEnding())
        return;
    switch (login)
    {
    case RConLogin::Connected:
        SetStatus(RCON_CONNECTED);
        m_session.SetReady(true);
        break;
    case RConLogin::Refused:
        ReportLoginRefused();
        break;
    case RConLogin::Banned:
        SetStatus(RCON_BANNED);
        break;
    case RConLogin::NoAnswer:
    case RConLogin::Unreachable:
        SetStatus(RCON_UNABLE_TO_CONNECT);
        break;
    }
}

void VeltraneFrame::ReportLoginRefused()
{
    const char* note = m_session.Kind().refusalNote;
    SetStatus(note ? wxString(AUTH_FAILED) + " " + note : wxString(AUTH_FAILED));
}

void VeltraneFrame::ConnectConsole(const NestedLoopScope& scope)
{
    m_console.UseStyle(std::get<TextConsoleDialect>(m_session.Kind().dialect));
    if (!m_addressUsable || !m_console.Open(m_address))
    {
        if (!scope.ProgramEnding())
            SetStatus(CONSOLE_UNABLE_TO_CONNECT);
        return;
    }
    if (scope.ProgramEnding())
        return;
    // The netport console never says whether it took the password; the
    // others are connected once they say so.
    const bool answersLogin = std::get<TextConsoleDialect>(m_session.Kind().dialect).login ==
                              ConsoleLoginShape::AfterPrompt;
    if (!answersLogin)
        SetStatus(CONSOLE_CONNECTED);
    wxString password;
    const bool answered = AskConsolePassword(password);
    if (scope.ProgramEnding())
        return;
    if (!answered)
    {
        // Nothing is sent without a password the user confirmed.
        m_console.Close();
        SetStatus(CONSOLE_DISCONNECTED);
        return;
    }
    m_console.LogIn(password);
    if (scope.ProgramEnding())
        return;
    // A server that hung up meanwhile has been reported lost, or will be.
    if (!answersLogin)
        m_session.SetReady(m_console.IsConnected());
}

// The server may write while the dialog is open (a greeting, a refusal); that
// text is shown, in order, once the dialog has closed.
bool VeltraneFrame::AskConsolePassword(wxString& password)
{
    const ConsoleKind& kind = m_session.Kind();
    const wxString question = kind.title ? wxString::Format(ASK_CONSOLE_PASSWORD, kind.title)
                                         : wxString(ASK_NETPORT_PASSWORD);
    m_pane.SetQuestionOpen(true);
    const bool answered =
        m_dialogs->AskPassword(question + m_address.IPAddress(), wxEmptyString, password);
    m_pane.SetQuestionOpen(false);
    return answered;
}

void VeltraneFrame::OnDisconnect(wxCommandEvent& WXUNUSED(event))
{
    m_statusWait.Cancel();
    m_session.SetReady(false);
    UpdateWindow();
    SetStatus(DISCONNECTING);
    if (IsRCon(m_session.Kind()))
    {
        m_rcon.Close();
        if (m_rcon.IsConnected())
            return;
        SetStatus(RCON_DISCONNECTED);
    }
    else
    {
        m_console.Close();
        if (m_console.IsConnected())
            return;
        SetStatus(CONSOLE_DISCONNECTED);
    }
    UpdateWindow();
}

void VeltraneFrame::ReportConnectionLost()
{
    m_statusWait.Cancel();
    m_session.SetReady(false);
    SetStatus(CONNECTION_LOST);
    UpdateWindow();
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
    m_rcon.Close();
    m_console.Close();
}

// --- Sending and answers ----------------------------------------------------

void VeltraneFrame::OnSend(wxCommandEvent& WXUNUSED(event))
{
    SendTypedLine(false);
}

// `listRequest`: the line is GetStatus's list command, whose answer is read
// for the Server Info group, but only if it actually goes out.
void VeltraneFrame::SendTypedLine(bool listRequest)
{
    // The session is the one gate: it also stops Enter, GetStatus and a call
    // nested inside a running rcon exchange.
    if (!m_session.CanSend())
        return;
    NestedLoopScope scope(*this);
    if (IsRCon(m_session.Kind()))
        SendRCon(scope, listRequest);
    else
        SendToConsole(listRequest);
}

void VeltraneFrame::SendToConsole(bool listRequest)
{
    if (!m_console.IsConnected())
    {
        SetStatus(CONSOLE_NOT_CONNECTED);
        return;
    }
    const CommandLine line = LineGoingOut(listRequest);
    m_console.WriteCommand(line.command, line.argument);
    if (listRequest && m_session.Kind().listEndCommand)
        m_console.WriteCommand(m_session.Kind().listEndCommand, wxEmptyString);
}

void VeltraneFrame::SendRCon(const NestedLoopScope& scope, bool listRequest)
{
    if (!m_rcon.IsConnected())
    {
        SetStatus(RCON_NOT_CONNECTED);
        return;
    }
    const size_t excess = m_rcon.ExcessBytes(LineToSend(TypedLine()).Text());
    if (excess > 0)
    {
        SetStatus(wxString::Format(COMMAND_TOO_LONG, excess));
        return;
    }
    SetStatus(WAITING_FOR_ANSWER);
    const CommandLine line = LineGoingOut(listRequest);
    m_session.SetExchangeRunning(true);
    UpdateWindow();
    const RConAnswer answer = m_rcon.Execute(line.Text());
    if (scope.ProgramEnding())
        return;
    m_session.SetExchangeRunning(false);
    if (answer.end == RConEnd::Interrupted)
    {
        // A Disconnect during the wait; the window stays as it left it.
        m_statusWait.Cancel();
        UpdateWindow();
        return;
    }
    SetStatus(wxEmptyString);
    if (m_statusWait.Armed())
    {
        m_statusWait.Finish();
        ShowPlayerList(answer.text);
    }
    m_pane.Append(ShownText(m_session.Kind(), answer.text));
    if (answer.end == RConEnd::Lost)
        ReportConnectionLost();
    UpdateWindow();
}

// The line as it goes out, kept in the history; GetStatus's list command arms
// the status wait here, only once it is really sent.
CommandLine VeltraneFrame::LineGoingOut(bool listRequest)
{
    const CommandLine line = LineToSend(TypedLine());
    m_history.Add(line);
    if (listRequest)
        m_statusWait.Arm(IsRCon(m_session.Kind()) ? nullptr : m_session.Kind().listEnd);
    return line;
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
    m_pane.SetReading(true);
    event.Skip();
}

void VeltraneFrame::OnAnswerKillFocus(wxFocusEvent& event)
{
    m_pane.SetReading(false);
    event.Skip();
}

void VeltraneFrame::OnConsoleSocketEvent(wxSocketEvent& event)
{
    if (!m_console.OnSocketEvent(event.GetSocketEvent()))
        SetStatus(UNHANDLED_SOCKET_EVENT);
}

void VeltraneFrame::OnRConSocketEvent(wxSocketEvent& event)
{
    m_rcon.OnSocketEvent(event.GetSocketEvent());
}

void VeltraneFrame::OnConsoleText(const wxString& text)
{
    // A console connection left open when a Connect chose RCON still shows
    // what it says, but its text is no list answer.
    const ConsoleKind& kind = IsRCon(m_session.Kind()) ? NetportKind() : m_session.Kind();
    m_pane.Stream(ShownText(kind, text));
    if (m_statusWait.Armed() && !IsRCon(m_session.Kind()) && m_statusWait.Feed(text))
        ShowPlayerList(m_statusWait.Finish());
}

void VeltraneFrame::OnConsoleLogin(bool accepted)
{
    if (IsRCon(m_session.Kind()))
        return;
    if (accepted)
    {
        SetStatus(CONSOLE_CONNECTED);
        m_session.SetReady(true);
    }
    else
    {
        // The server's own line stands in the pane. A second try on this
        // connection would cost another of the few the server allows.
        m_console.Close();
        ReportLoginRefused();
    }
    UpdateWindow();
}

void VeltraneFrame::OnConsoleLost()
{
    if (IsRCon(m_session.Kind()))
        return;
    ReportConnectionLost();
}

// A list answer that never brings its end text ends with a second of
// silence, unless an end was asked for: that comes, however late.
void VeltraneFrame::OnConsoleQuiet()
{
    const ConsoleKind& kind = m_session.Kind();
    if (m_statusWait.Armed() && !IsRCon(kind) && !kind.listEndCommand)
        ShowPlayerList(m_statusWait.Finish());
}

void VeltraneFrame::OnRConText(const wxString& text)
{
    m_pane.StreamLines(ShownText(m_session.Kind(), text));
}

void VeltraneFrame::OnRConLost()
{
    // A loss of the rcon connection left open when a Connect chose a text
    // console says nothing about Send now.
    if (!IsRCon(m_session.Kind()) || !m_session.Ready())
        return;
    ReportConnectionLost();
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
    m_findDialog = new wxFindReplaceDialog(this, &m_findData, FIND_CAPTION,
                                           wxFR_NOUPDOWN | wxFR_NOWHOLEWORD);
    m_findDialog->Show();
}

void VeltraneFrame::OnFindNext(wxFindDialogEvent& event)
{
    bool wrapped = false;
    const bool matchCase = (event.GetFlags() & wxFR_MATCHCASE) != 0;
    if (!m_pane.FindNext(event.GetFindString(), matchCase, wrapped))
        SetStatus(wxString::Format(FIND_NOTHING, event.GetFindString()));
    else
        SetStatus(wrapped ? wxString(FIND_WRAPPED) : wxString());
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

// --- Server status and player actions ---------------------------------------

void VeltraneFrame::OnGetStatus(wxCommandEvent& WXUNUSED(event))
{
    if (!m_console.IsConnected() && !m_rcon.IsConnected())
    {
        SetStatus(STATUS_NOT_CONNECTED);
        return;
    }
    m_commandCombo->SetValue(m_session.Kind().listCommand);
    m_argumentText->ChangeValue(wxEmptyString);
    SendTypedLine(true);
}

void VeltraneFrame::ClearServerInfo()
{
    m_hostnameLabel->SetLabelText(HOSTNAME_UNKNOWN);
    m_mapLabel->SetLabelText(MAP_UNKNOWN);
    m_playersLabel->SetLabelText(PLAYERS_UNKNOWN);
    m_playerChoice->Clear();
    m_players.clear();
    m_kickButton->Enable(false);
    m_banButton->Enable(false);
}

void VeltraneFrame::ShowPlayerList(const wxString& answer)
{
    // Read with the game's format codes removed but every other character
    // kept: a name that Kick names must be the player's own, to the letter.
    const ConsoleKind& kind = m_session.Kind();
    const StatusAnswer list = kind.readList(kind.shownText ? kind.shownText(answer) : answer);
    // Server names may hold '&', which a plain label would take as a mnemonic.
    m_hostnameLabel->SetLabelText(ShownText(kind, list.hostnameLine));
    m_mapLabel->SetLabelText(ShownText(kind, list.mapLine));
    m_playersLabel->SetLabelText(ShownText(kind, list.playersLine));
    m_playerChoice->Clear();
    m_players = list.players;
    wxArrayString entries;
    entries.reserve(m_players.size());
    for (const PlayerEntry& player : m_players)
        entries.push_back(ShownText(kind, player.shown));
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
    PreparePlayerCommand(m_session.Kind().kick, m_session.Kind().kickRefused);
}

void VeltraneFrame::OnBan(wxCommandEvent& WXUNUSED(event))
{
    PreparePlayerCommand(m_session.Kind().ban, m_session.Kind().banRefused);
}

// Fills the two command fields for the picked player, from the id the list
// answer gave for that entry, never from the shown text, which holds the
// player's chosen name. Nothing is sent until the user presses Send or Enter.
void VeltraneFrame::PreparePlayerCommand(const PlayerCommand& rule, const char* refusal)
{
    const int selection = m_playerChoice->GetSelection();
    const bool picked =
        selection != wxNOT_FOUND && static_cast<size_t>(selection) < m_players.size();
    const PreparedCommand prepared =
        picked ? Prepare(rule, m_players[selection]) : PreparedCommand();
    if (!picked || prepared.refusal != PrepareRefusal::None)
    {
        SetStatus(refusal);
        return;
    }
    m_commandCombo->SetValue(prepared.line.command);
    m_argumentText->ChangeValue(prepared.line.argument);
    // Where the admin reads the line over, edits it and sends it with Enter;
    // left on the button, Enter would only press kick or ban again.
    m_argumentText->SetFocus();
    m_argumentText->SetInsertionPointEnd();
}

// --- About ------------------------------------------------------------------

void VeltraneFrame::OnAbout(wxCommandEvent& WXUNUSED(event))
{
    NestedLoopScope scope(*this);
    m_dialogs->ShowMessage(AboutMessage(), AboutCaption(), wxOK | wxCENTRE);
}
