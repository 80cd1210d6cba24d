#pragma once
// The console's every decision, without a widget: which server a Connect
// speaks to and how, what a typed line becomes, when a list answer fills
// Server Info, what Kick and Ban prepare, and what the status bar says about
// each outcome. It owns the session, the status wait, the server choice, the
// history and one transport; it reaches the window through ConsoleView and
// the dialogs through UserDialogs, and publishes one WindowState after every
// change.

#include <wx/sckaddr.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

#include "controller/CommandHistory.h"
#include "controller/ConsoleView.h"
#include "controller/ServerChoice.h"
#include "controller/Session.h"
#include "controller/StatusMessage.h"
#include "controller/StatusWait.h"
#include "controller/UserDialogs.h"
#include "controller/WindowState.h"
#include "games/StatusAnswer.h"
#include "transport/Dialect.h"
#include "transport/Transport.h"

// Makes the transport for a dialect; the program's is MakeTransport, the
// controller's tests give one of their own.
using TransportMaker =
    std::function<std::unique_ptr<Transport>(const Dialect&, TransportListener&)>;

class ConsoleController : private TransportListener
{
public:
    ConsoleController(ConsoleView& view, UserDialogs& dialogs, TransportMaker makeTransport);
    ~ConsoleController() override;
    ConsoleController(const ConsoleController&) = delete;
    ConsoleController& operator=(const ConsoleController&) = delete;

    // config.txt, commands.txt and servers.txt from `startupDir`, once.
    void ReadStartupFiles(const wxString& startupDir);

    // What the admin does, one call each.
    void OnConnect();
    void OnConnectTo(size_t listedIndex);
    void OnDisconnect();
    void OnQuit();
    void OnSend();
    void OnGetStatus();
    void OnAbout();
    void OnPlayerSelected(int index);
    void OnKick();
    void OnBan();
    void OnCommandSelected();
    // Up or Down in the argument field; false when the key is no history key.
    bool OnHistoryKey(bool up);
    // What a search in the answers pane found, for the status bar.
    void OnFound(bool found, bool wrapped, const wxString& what);
    // How many lines of streamed output wait while the admin reads in the
    // answers pane; 0 once they are shown.
    void OnOutputHeld(size_t lines);

    const WindowState& State() const { return m_state; }

private:
    // The transport's events.
    void OnConnected() override;
    void OnPasswordWanted() override;
    void OnLogin(LoginOutcome outcome) override;
    void OnAnswer(const Answer& answer) override;
    void OnConsoleText(const wxString& text) override;
    void OnUnaskedText(const wxString& text) override;
    void OnGaveUp(GaveUp why, int32_t badSize) override;
    void OnLost() override;
    void OnQuiet() override;
    void OnNotice(TransportNotice notice) override;

    bool HoldsConnection() const;
    bool AskForServer(ServerTarget& target);
    void ConnectTo(const ServerTarget& target);
    void StartConnection(const ServerTarget& target);
    wxString PasswordQuestion() const;
    void ReportConnectionLost();
    void SendTypedLine(bool listRequest);
    void ClearServerInfo();
    void ShowPlayerList(const wxString& answer);
    void PreparePlayerCommand(bool kick);

    // Every dialog goes through here: the window's end waits until it has
    // closed, since the dialog's own event loop still runs inside the call.
    template <class Ask> auto Question(Ask ask) -> decltype(ask());
    void EndIfAsked();

    void Say(const StatusMessage& message);
    void Say(const wxString& text);
    void Publish();

    ConsoleView& m_view;
    UserDialogs& m_dialogs;
    TransportMaker m_makeTransport;
    ServerChoice m_servers;
    Session m_session;
    StatusWait m_statusWait;
    CommandHistory m_history;
    std::unique_ptr<Transport> m_transport;
    std::unique_ptr<Transport> m_previous;  // the one before, until the next takes over from it
    std::unique_ptr<wxIPaddress> m_address; // of the attempt under way
    bool m_connecting = false;

    // Server Info as the last list answer gave it.
    wxString m_hostnameLabel;
    wxString m_mapLabel;
    wxString m_playersLabel;
    std::vector<PlayerEntry> m_players; // one per entry shown: whom kick and ban name
    std::vector<wxString> m_shownPlayers;
    int m_selectedPlayer = -1;

    wxString m_status;
    wxString m_heldNotice;   // what the status bar says of held output, while it does
    wxString m_refusalShown; // the last refusal of Kick or Ban, while it shows
    unsigned long m_statusSerial = 0;
    WindowState m_state;

    int m_openQuestions = 0;
    bool m_endRequested = false;
};
