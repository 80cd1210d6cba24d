#include "controller/ConsoleController.h"

#include <wx/defs.h>

#include <random>

#include "config/ServerAddress.h"
#include "config/ServerList.h"
#include "config/StartupFiles.h"
#include "controller/About.h"
#include "controller/OutcomeTexts.h"
#include "games/PlayerCommand.h"

namespace
{
const char ASK_MODE[] = "Use rcon?\nYES: Use rcon.\nNO: Use netport";
const char ASK_MODE_CAPTION[] = "No config file";
const char ASK_HOST[] = "Enter hostname or IP:";
const char ASK_HOST_CAPTION[] = "No config file";
const char ASK_PORT_PROMPT[] = "Enter port:";
const char ASK_PORT_CAPTION[] = "No config File";
const long PORT_INITIAL = 1000;
const long PORT_MIN = 0;
const long PORT_MAX = 65526;
const char ASK_RCON_PASSWORD[] = "Please enter RCON password for ";
const char ASK_NETPORT_PASSWORD[] = "Please enter NetCon password for ";
// The consoles of other games, by the game's name.
const char ASK_CONSOLE_PASSWORD[] = "Please enter %s console password for ";

// Server Info as the window starts, and as every Connect starts it again.
const char HOSTNAME_UNKNOWN[] = "hostname: ?";
const char MAP_UNKNOWN[] = "map: ?";
const char PLAYERS_UNKNOWN[] = "players: ?";

const char FIND_NOTHING[] = "Not found: \"%s\"";

// Eight hex digits nobody can know before the request goes out.
wxString FreshToken()
{
    static std::mt19937 generator{std::random_device{}()};
    return wxString::Format("%08x", static_cast<unsigned>(generator()));
}
const char FIND_WRAPPED[] = "Found from the top again.";

// Why Kick or Ban prepared nothing for the picked player: the server would
// read the name otherwise than as that player's.
wxString RefusalText(bool kick, PrepareRefusal refusal)
{
    const char* why = "";
    switch (refusal)
    {
    case PrepareRefusal::Blank:
        why = "the name holds a blank, and this server takes only its first word";
        break;
    case PrepareRefusal::Quote:
        why = "the name holds a double quote, which would end it early";
        break;
    case PrepareRefusal::Backslash:
        why = "the name holds a backslash, which this server reads as an escape";
        break;
    case PrepareRefusal::Control:
        why = "the name holds a control character, which would end the command";
        break;
    case PrepareRefusal::TargetSelector:
        why = "the name starts with @, which this server reads as a target selector";
        break;
    case PrepareRefusal::None:
    case PrepareRefusal::NoId:
        break;
    }
    return wxString::Format("Can't %s this player: %s.", kick ? "kick" : "ban", why);
}

// Streamed output waits while the admin reads in the answers pane.
const char HELD_LINE[] = "Output paused while you read the answers: %zu line waits.";
const char HELD_LINES[] = "Output paused while you read the answers: %zu lines wait.";
} // namespace

ConsoleController::ConsoleController(ConsoleView& view, UserDialogs& dialogs,
                                     TransportMaker makeTransport)
    : m_view(view), m_dialogs(dialogs), m_makeTransport(makeTransport), m_session(NetportKind()),
      m_hostnameLabel(HOSTNAME_UNKNOWN), m_mapLabel(MAP_UNKNOWN), m_playersLabel(PLAYERS_UNKNOWN)
{
}

ConsoleController::~ConsoleController() = default;

void ConsoleController::ReadStartupFiles(const wxString& startupDir)
{
    std::string bytes;
    if (ReadFileBytes(startupDir + "/config.txt", bytes))
        m_servers.UseConfig(ReadServerConfig(SplitTextFileLines(bytes)));
    if (ReadFileBytes(startupDir + "/commands.txt", bytes))
        m_view.SetCommandWords(CommandEntries(SplitTextFileLines(bytes, MAX_COMMAND_ENTRIES)));
    if (ReadFileBytes(startupDir + "/servers.txt", bytes))
    {
        const ServerList list = ReadServerList(SplitTextFileLines(bytes));
        m_servers.UseList(list.servers);
        std::vector<wxString> labels;
        for (size_t i = 0; i < list.servers.size(); ++i)
            labels.push_back(ServerMenuLabel(list.servers[i], i));
        if (!labels.empty())
            m_view.ListServers(labels);
        const wxString skipped = SkippedServerLinesText(list);
        if (!skipped.empty())
            Say(skipped);
    }
    m_session = Session(m_servers.StartingKind());
    Publish();
}

// --- Connecting and disconnecting -------------------------------------------

// One connection at a time: a Connect while one is open or under way is
// refused, and changes nothing.
bool ConsoleController::HoldsConnection() const
{
    return m_connecting || (m_transport && m_transport->IsConnected());
}

// Without config.txt the three questions come first, as on every Connect;
// the answers are dropped when a connection is open.
void ConsoleController::OnConnect()
{
    ServerTarget target = m_servers.Configured();
    if (!m_servers.HasConfig() && !AskForServer(target))
        return;
    if (HoldsConnection())
    {
        Say(WordsOf(m_session.Kind().words).alreadyConnected);
        return;
    }
    ConnectTo(target);
}

void ConsoleController::OnConnectTo(size_t listedIndex)
{
    if (HoldsConnection())
    {
        Say(WordsOf(m_session.Kind().words).alreadyConnected);
        return;
    }
    if (listedIndex >= m_servers.ListedServers().size())
        return;
    ConnectTo(m_servers.Listed(listedIndex));
}

// Without config.txt every Connect asks for mode, host and port, each dialog
// with its fixed defaults. Cancel in any of them ends the attempt.
bool ConsoleController::AskForServer(ServerTarget& target)
{
    bool rconMode = false;
    wxString typedHost;
    const bool answered = Question(
        [&]
        {
            return m_dialogs.AskYesNo(m_view.DialogParent(), ASK_MODE, ASK_MODE_CAPTION,
                                      rconMode) &&
                   !m_endRequested && m_dialogs.AskText(ASK_HOST, ASK_HOST_CAPTION, typedHost);
        });
    if (!answered || m_endRequested)
        return false;
    // "host:port" fills the port question in advance; it is asked all the same.
    const TypedHost typed = SplitTypedHost(typedHost);
    const long typedPort = typed.port.empty() ? -1 : LeadingPortNumber(typed.port);
    const long initial = typedPort >= PORT_MIN && typedPort <= PORT_MAX ? typedPort : PORT_INITIAL;
    long port = -1;
    if (!Question(
            [&]
            {
                return m_dialogs.AskNumber(wxEmptyString, ASK_PORT_PROMPT, ASK_PORT_CAPTION,
                                           initial, PORT_MIN, PORT_MAX, port);
            }) ||
        m_endRequested)
        return false;
    target.kind = rconMode ? &RConKind() : &NetportKind();
    target.host = typed.host;
    target.ipv6 = typed.ipv6;
    target.port = wxString::Format("%ld", port);
    return true;
}

void ConsoleController::ConnectTo(const ServerTarget& target)
{
    // Both are tried, as the attempt reports an unusable address only once
    // it has begun.
    bool hostSet = false;
    if (target.ipv6)
    {
        auto address = std::make_unique<wxIPV6address>();
        hostSet = SetServerHostV6(*address, target.host);
        m_address = std::move(address);
    }
    else
    {
        auto address = std::make_unique<wxIPV4address>();
        hostSet = SetServerHost(*address, target.host);
        m_address = std::move(address);
    }
    const bool portSet = SetServerPort(*m_address, target.port);
    StartConnection(target);
    if (!hostSet || !portSet)
    {
        Say(WordsOf(m_session.Kind().words).unableToConnect);
        return;
    }
    std::unique_ptr<Transport> next = m_makeTransport(m_session.Kind().dialect, *this);
    if (m_previous)
        next->CarryOnFrom(*m_previous);
    m_previous.reset();
    m_transport = std::move(next);
    m_connecting = true;
    m_transport->Open(*m_address);
    Publish();
}

// Nothing of the server before is kept: its players are no players here.
void ConsoleController::StartConnection(const ServerTarget& target)
{
    if (m_transport)
    {
        m_transport->Close();
        m_previous = std::move(m_transport);
    }
    m_session.UseKind(*target.kind);
    m_statusWait.Cancel();
    ClearServerInfo();
    m_view.StartOnNewLine();
    m_session.SetReady(false);
    // A listed server's kind shows only while connected to it, beside its name.
    if (target.listedName.empty())
        m_session.ShowTitleOf(*target.kind);
    m_session.SetListedServer(target.listedName);
    Publish();
}

void ConsoleController::OnConnected()
{
    const StatusMessage& up = WordsOf(m_session.Kind().words).connectionUp;
    if (up.Says())
        Say(up);
}

// The server may write while the dialog is open (a greeting, a refusal); that
// text is shown, in order, once the dialog has closed.
void ConsoleController::OnPasswordWanted()
{
    wxString password;
    const wxString question = PasswordQuestion();
    m_view.SetQuestionOpen(true);
    const bool answered =
        Question([&] { return m_dialogs.AskPassword(question, wxEmptyString, password); });
    m_view.SetQuestionOpen(false);
    // A server that hung up meanwhile has been reported lost: nothing goes to it.
    if (m_endRequested || !m_transport || !m_connecting)
        return;
    if (!answered)
    {
        // Nothing is sent without a password the user confirmed.
        const bool wasUp = m_transport->IsConnected();
        m_transport->Close();
        m_connecting = false;
        if (wasUp)
            Say(WordsOf(m_session.Kind().words).disconnected);
        Publish();
        return;
    }
    m_transport->LogIn(password);
    password.assign(password.length(), ' ');
    password.clear();
}

wxString ConsoleController::PasswordQuestion() const
{
    const ConsoleKind& kind = m_session.Kind();
    wxString question;
    if (kind.words == StatusWords::RCon)
        question = ASK_RCON_PASSWORD;
    else if (kind.title)
        question = wxString::Format(ASK_CONSOLE_PASSWORD, kind.title);
    else
        question = ASK_NETPORT_PASSWORD;
    return question + m_address->IPAddress();
}

void ConsoleController::OnLogin(LoginOutcome outcome)
{
    m_connecting = false;
    const ConsoleKind& kind = m_session.Kind();
    const wxString text = LoginText(WordsOf(kind.words), outcome, kind.refusalNote);
    if (!text.empty())
        Say(text);
    if (outcome == LoginOutcome::Accepted)
        m_session.SetReady(m_transport->IsConnected());
    else
        // One password entered costs one of the server's tries; a second
        // on this connection would cost another.
        m_transport->Close();
    Publish();
}

void ConsoleController::OnDisconnect()
{
    m_statusWait.Cancel();
    m_session.SetReady(false);
    m_connecting = false;
    Publish();
    Say(DISCONNECTING);
    if (m_transport)
        m_transport->Close();
    Say(WordsOf(m_session.Kind().words).disconnected);
}

void ConsoleController::OnLost()
{
    ReportConnectionLost();
}

void ConsoleController::ReportConnectionLost()
{
    m_statusWait.Cancel();
    m_session.SetReady(false);
    m_connecting = false;
    Say(CONNECTION_LOST);
}

void ConsoleController::OnGaveUp(GaveUp why, int32_t badSize)
{
    // The connection was given up here, not lost: the next Send says why
    // nothing goes out.
    m_view.StreamLines(ShownText(m_session.Kind(), GaveUpText(why, badSize)));
}

void ConsoleController::OnNotice(TransportNotice notice)
{
    Say(NoticeText(notice));
}

void ConsoleController::OnQuit()
{
    m_endRequested = true;
    if (m_transport)
        m_transport->Close();
    EndIfAsked();
}

// --- Sending and answers ----------------------------------------------------

void ConsoleController::OnSend()
{
    SendTypedLine(false);
}

// `listRequest`: the line is GetStatus's list command, whose answer is read
// for the Server Info group, but only if it actually goes out.
void ConsoleController::SendTypedLine(bool listRequest)
{
    // The session is the one gate: it also stops Enter and GetStatus while
    // an answer is awaited.
    if (!m_session.CanSend())
        return;
    const ConsoleKind& kind = m_session.Kind();
    if (!m_transport || !m_transport->IsConnected())
    {
        Say(WordsOf(kind.words).notConnected);
        return;
    }
    const CommandLine line = LineToSend(m_view.TypedLine());
    const size_t excess = m_transport->ExcessBytes(line.Text());
    if (excess > 0)
    {
        Say(CommandTooLongText(excess));
        return;
    }
    const SendOutcome sent = m_transport->Send(line.Text());
    if (sent != SendOutcome::AnswerComing && sent != SendOutcome::Written)
        return;
    m_history.Add(line);
    if (sent == SendOutcome::AnswerComing)
    {
        // The answer is the exchange's own: it ends the wait, however it ends.
        if (listRequest)
            m_statusWait.Arm();
        m_session.SetExchangeRunning(true);
        Say(WAITING_FOR_ANSWER);
        return;
    }
    if (!listRequest)
        return;
    ListEndLine endLine = kind.listEnd;
    if (kind.listEndCommand)
    {
        const wxString token = FreshToken();
        endLine.end += " " + token;
        m_transport->Send(kind.listEndCommand + (" " + token));
    }
    m_statusWait.Arm(endLine);
}

void ConsoleController::OnAnswer(const Answer& answer)
{
    m_session.SetExchangeRunning(false);
    const wxString text = AnswerText(answer);
    Say(wxString());
    if (m_statusWait.Armed())
    {
        m_statusWait.Finish();
        ShowPlayerList(text);
    }
    if (m_session.Kind().answersLackLineEnd)
        m_view.StartOnNewLine();
    m_view.AppendAnswer(ShownText(m_session.Kind(), text));
    if (answer.end == AnswerEnd::Lost)
        ReportConnectionLost();
    Publish();
}

void ConsoleController::OnConsoleText(const wxString& text)
{
    m_view.StreamText(ShownText(m_session.Kind(), text));
    if (m_statusWait.Armed() && m_statusWait.Feed(text))
        ShowPlayerList(m_statusWait.Finish());
}

void ConsoleController::OnUnaskedText(const wxString& text)
{
    m_view.StreamLines(ShownText(m_session.Kind(), text));
}

// A list answer that never brings its end text ends with a second of
// silence, unless an end was asked for: that comes, however late.
void ConsoleController::OnQuiet()
{
    if (m_statusWait.Armed() && !m_session.Kind().listEndCommand)
        ShowPlayerList(m_statusWait.Finish());
}

void ConsoleController::OnCommandSelected()
{
    m_view.ClearArgument();
}

// Up and Down in the argument field walk through the lines sent before.
bool ConsoleController::OnHistoryKey(bool up)
{
    CommandLine shown;
    if (up ? m_history.Older(m_view.TypedLine(), shown) : m_history.Newer(shown))
        m_view.ShowLine(shown, false);
    return true;
}

void ConsoleController::OnFound(bool found, bool wrapped, const wxString& what)
{
    if (!found)
        Say(wxString::Format(FIND_NOTHING, what));
    else
        Say(wrapped ? wxString(FIND_WRAPPED) : wxString());
}

void ConsoleController::OnOutputHeld(size_t lines)
{
    if (lines == 0)
    {
        if (!m_heldNotice.empty() && m_status == m_heldNotice)
            Say(wxString());
        m_heldNotice.clear();
        return;
    }
    m_heldNotice = wxString::Format(lines == 1 ? HELD_LINE : HELD_LINES, lines);
    Say(m_heldNotice);
}

// --- Server status and player actions ---------------------------------------

void ConsoleController::OnGetStatus()
{
    if (!m_transport || !m_transport->IsConnected())
    {
        Say(STATUS_NOT_CONNECTED);
        return;
    }
    m_view.ShowLine({m_session.Kind().listCommand, wxEmptyString}, false);
    SendTypedLine(true);
    Publish();
}

void ConsoleController::ClearServerInfo()
{
    m_hostnameLabel = HOSTNAME_UNKNOWN;
    m_mapLabel = MAP_UNKNOWN;
    m_playersLabel = PLAYERS_UNKNOWN;
    m_players.clear();
    m_shownPlayers.clear();
    m_selectedPlayer = wxNOT_FOUND;
}

void ConsoleController::ShowPlayerList(const wxString& answer)
{
    // Read with the game's format codes removed but every other character
    // kept: a name that Kick names must be the player's own, to the letter.
    const ConsoleKind& kind = m_session.Kind();
    const StatusAnswer list = kind.readList(kind.shownText ? kind.shownText(answer) : answer);
    m_hostnameLabel = ShownText(kind, list.hostnameLine);
    m_mapLabel = ShownText(kind, list.mapLine);
    m_playersLabel = ShownText(kind, list.playersLine);
    m_players = list.players;
    m_shownPlayers.clear();
    m_shownPlayers.reserve(m_players.size());
    for (const PlayerEntry& player : m_players)
        m_shownPlayers.push_back(ShownText(kind, player.shown));
    m_selectedPlayer = wxNOT_FOUND;
    Publish();
}

void ConsoleController::OnPlayerSelected(int index)
{
    m_selectedPlayer =
        index >= 0 && static_cast<size_t>(index) < m_players.size() ? index : wxNOT_FOUND;
    Publish();
}

void ConsoleController::OnKick()
{
    PreparePlayerCommand(true);
}

void ConsoleController::OnBan()
{
    PreparePlayerCommand(false);
}

// Fills the two command fields for the picked player, from the id the list
// answer gave for that entry, never from the shown text, which holds the
// player's chosen name. Nothing is sent until the user presses Send or Enter.
void ConsoleController::PreparePlayerCommand(bool kick)
{
    const ConsoleKind& kind = m_session.Kind();
    const char* refusal = kick ? kind.kickRefused : kind.banRefused;
    if (m_selectedPlayer == wxNOT_FOUND)
    {
        Say(refusal);
        return;
    }
    const PreparedCommand prepared =
        Prepare(kick ? kind.kick : kind.ban, m_players[static_cast<size_t>(m_selectedPlayer)]);
    if (prepared.refusal != PrepareRefusal::None)
    {
        Say(prepared.refusal == PrepareRefusal::NoId ? wxString(refusal)
                                                     : RefusalText(kick, prepared.refusal));
        m_refusalShown = m_status;
        return;
    }
    // A refusal said before is no longer true of what the fields hold.
    if (!m_refusalShown.empty() && m_status == m_refusalShown)
        Say(wxString());
    m_refusalShown.clear();
    m_view.ShowLine(prepared.line, true);
}

// --- About ------------------------------------------------------------------

void ConsoleController::OnAbout()
{
    Question(
        [&]
        {
            m_dialogs.ShowMessage(AboutMessage(), AboutCaption(), wxOK | wxCENTRE);
            return true;
        });
}

// --- The window -------------------------------------------------------------

template <class Ask> auto ConsoleController::Question(Ask ask) -> decltype(ask())
{
    ++m_openQuestions;
    const auto answer = ask();
    --m_openQuestions;
    EndIfAsked();
    return answer;
}

void ConsoleController::EndIfAsked()
{
    if (m_endRequested && m_openQuestions == 0)
        m_view.EndProgram();
}

void ConsoleController::Say(const StatusMessage& message)
{
    Say(message.Shown());
}

void ConsoleController::Say(const wxString& text)
{
    m_status = text;
    ++m_statusSerial;
    Publish();
}

// The one place the window's state is made.
void ConsoleController::Publish()
{
    WindowState state;
    state.canSend = m_session.CanSend();
    state.canGetStatus = m_session.CanGetStatus();
    // Kick and Ban follow the list's selection: a refill that leaves nothing
    // picked leaves them nothing to name.
    state.canKick = m_selectedPlayer != wxNOT_FOUND;
    state.canBan = state.canKick;
    state.title = m_session.Title();
    state.hostnameLabel = m_hostnameLabel;
    state.mapLabel = m_mapLabel;
    state.playersLabel = m_playersLabel;
    state.players = m_shownPlayers;
    state.selectedPlayer = m_selectedPlayer;
    state.status = m_status;
    state.statusSerial = m_statusSerial;
    state.connecting = m_connecting;
    state.awaitingAnswer = m_session.ExchangeRunning();
    m_state = state;
    if (!m_endRequested)
        m_view.Render(m_state);
}
