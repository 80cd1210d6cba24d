#pragma once
// The main window's behaviour. Each handler changes the session model
// (Session.h) and the transports; UpdateWindow derives Send, GetStatus and
// the title from the model. What differs between games is asked of the
// console kind in force (console/games/).

#include <wx/fdrepdlg.h>
#include <wx/sckaddr.h>

#include <memory>
#include <vector>

#include "ui/AnswersPaneControl.h"
#include "controller/CommandHistory.h"
#include "controller/ServerChoice.h"
#include "controller/Session.h"
#include "config/StartupFiles.h"
#include "controller/StatusWait.h"
#include "controller/UserDialogs.h"
#include "ui/GUIFrame.h"
#include "transport/textconsole/ConsoleConnection.h"
#include "transport/rcon/RConClient.h"

class wxFindDialogEvent;
class wxFindReplaceDialog;
class wxSocketEvent;

// A status-bar message that passes through the translation lookup before it is
// shown; the type of its constant says so, not the place that shows it.
struct LookedUpText
{
    const char* text;
};

class VeltraneFrame : public GUIFrame, private ConsoleEvents, private RConEvents
{
public:
    // `dialogs` answers the modal questions (the toolkit's dialogs when null);
    // `startupDir` is where config.txt, commands.txt and servers.txt are looked for.
    explicit VeltraneFrame(wxWindow* parent, UserDialogs* dialogs = nullptr,
                           const wxString& startupDir = StartupDirectory());
    ~VeltraneFrame() override;

protected:
    void OnClose(wxCloseEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnConnect(wxCommandEvent& event) override;
    void OnDisconnect(wxCommandEvent& event) override;
    void OnQuit(wxCommandEvent& event) override;
    void OnGetStatus(wxCommandEvent& event) override;
    void OnAbout(wxCommandEvent& event) override;
    void OnPlayerSelected(wxCommandEvent& event) override;
    void OnKick(wxCommandEvent& event) override;
    void OnBan(wxCommandEvent& event) override;
    void OnAnswerKillFocus(wxFocusEvent& event) override;
    void OnAnswerSetFocus(wxFocusEvent& event) override;
    void OnCommandSelected(wxCommandEvent& event) override;
    void OnSend(wxCommandEvent& event) override;
    void OnFind(wxCommandEvent& event) override;
    void OnClearAnswers(wxCommandEvent& event) override;

    // Every message of the controller goes to field 0 of the status bar here.
    virtual void SetStatus(const wxString& message);
    void SetStatus(LookedUpText message);

    // Whether each transport is connected, and the console connection's
    // socket, for tests that watch the connections and count bytes waiting.
    bool RConConnected() const { return m_rcon.IsConnected(); }
    bool ConsoleConnected() const { return m_console.IsConnected(); }
    wxSocketClient& ConsoleSocket() { return m_console.Socket(); }
    // A list answer read into Server Info: the labels and the players.
    void ShowPlayerList(const wxString& answer);

private:
    class NestedLoopScope;

    void ReadStartupFiles(const wxString& startupDir);
    void AddConnectToMenu();
    void UpdateWindow();

    void OnConnectTo(wxCommandEvent& event);
    void OnFindNext(wxFindDialogEvent& event);
    void OnFindClose(wxFindDialogEvent& event);
    void OnConsoleSocketEvent(wxSocketEvent& event);
    void OnRConSocketEvent(wxSocketEvent& event);
    bool AskForServer(const NestedLoopScope& scope, ServerTarget& target);
    void ConnectTo(const ServerTarget& target, const NestedLoopScope& scope);
    void StartConnection(const ServerTarget& target);
    void ConnectRCon(const NestedLoopScope& scope);
    void ConnectConsole(const NestedLoopScope& scope);
    bool AskConsolePassword(wxString& password);
    void ReportLoginRefused();
    void ReportConnectionLost();
    void EndProgram();

    void SendTypedLine(bool listRequest);
    void SendToConsole(bool listRequest);
    void SendRCon(const NestedLoopScope& scope, bool listRequest);
    CommandLine LineGoingOut(bool listRequest);
    CommandLine TypedLine() const;
    void ShowLine(const CommandLine& line);
    bool BrowseHistory(int key);

    void OnConsoleText(const wxString& text) override;
    void OnConsoleLogin(bool accepted) override;
    void OnConsoleLost() override;
    void OnConsoleQuiet() override;
    void OnRConText(const wxString& text) override;
    void OnRConLost() override;

    void ClearServerInfo();
    void PreparePlayerCommand(const PlayerCommand& rule, const char* refusal);

    std::unique_ptr<UserDialogs> m_ownDialogs;
    UserDialogs* m_dialogs;
    ServerChoice m_servers;
    Session m_session;
    RConClient m_rcon;
    ConsoleConnection m_console;
    wxIPV4address m_address;
    bool m_addressUsable = false; // m_address holds the host and port of the attempt under way
    AnswersPane m_pane;
    StatusWait m_statusWait;
    CommandHistory m_history;
    std::vector<PlayerEntry> m_players; // one per m_playerChoice entry: whom kick and ban name
    int m_firstListedId = wxID_NONE;    // the menu item of the first listed server
    wxFindReplaceData m_findData;
    wxFindReplaceDialog* m_findDialog = nullptr; // while open
    int m_nestedLoops = 0;              // handlers under way that run the event loop inside them
    bool m_endRequested = false;        // Quit came while such a handler was under way
};
