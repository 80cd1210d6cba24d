#pragma once
// The main window's behaviour: connection state, the start-up files, connecting
// in rcon or netport mode, sending commands, showing answers, the status
// answer, the player actions and the About box.

#include <wx/socket.h>

#include <memory>
#include <vector>

#include "console/CommandHistory.h"
#include "console/ServerList.h"
#include "console/StartupFiles.h"
#include "console/UserDialogs.h"
#include "gui/GUIFrame.h"
#include "net/NetportConnection.h"
#include "net/RConSocketClient.h"

// A status-bar message that passes through the translation lookup before it is
// shown; the type of its constant says so, not the place that shows it.
struct LookedUpText
{
    const char* text;
};

class VeltraneFrame : public GUIFrame, private NetportEvents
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
    virtual void OnSocketEvent(wxSocketEvent& event);
    // The rcon client's one notification: the server closed the connection.
    virtual void OnRConSocketEvent(wxSocketEvent& event);

    void ParseStatus(wxString text);
    // Every message of the controller goes to field 0 of the status bar here.
    virtual void SetStatus(const wxString& message);
    void SetStatus(LookedUpText message);

    wxSocketClient* m_netSocket;
    wxString m_statusBuffer;
    bool m_awaitingStatus;
    bool m_rconMode;
    bool m_configLoaded;
    bool m_outputPaused;
    wxRConSocketClient* m_rconClient;
    wxIPV4address m_address;

private:
    class NestedLoopScope;

    void ReadConfigFile(const wxString& startupDir);
    void ReadCommandsFile(const wxString& startupDir);
    void ReadServersFile(const wxString& startupDir);
    void UseServerAddress(const wxString& host, const wxString& port);
    void UseConfiguredServer();
    void OnConnectTo(wxCommandEvent& event);
    void ConnectInMode(const NestedLoopScope& scope);
    bool ConnectedInMode() const;
    void ForgetListedServer();
    bool AskForServer(const NestedLoopScope& scope);
    void ConnectRConMode(const NestedLoopScope& scope);
    void ConnectNetportMode(const NestedLoopScope& scope);
    bool AskNetportPassword(wxString& password);
    void EndProgram();
    void ReportConnectionLost();
    void SendTypedLine(bool statusRequest);
    void SendNetport(bool statusRequest);
    void SendRCon(const NestedLoopScope& scope, bool statusRequest);
    bool RunRConExchange(const NestedLoopScope& scope, const wxString& line, wxString& answer);
    CommandLine LineGoingOut(bool statusRequest);
    void ShowRConAnswer(const wxString& answer);
    CommandLine TypedLine() const;
    void ShowLine(const CommandLine& line);
    bool BrowseHistory(int key);
    wxString ShownInAnswers(const wxString& text) const;
    void OnNetportText(const wxString& text) override;
    void OnNetportLost() override;
    void OnNetportQuiet() override;
    void ShowHeldNetportText();
    void StartStatusWait();
    void CollectStatusText(const wxString& text);
    void PreparePlayerCommand(const wxString& command, const wxString& argumentPrefix,
                              const wxString& argumentSuffix, const wxString& refusal);
    wxString SelectedPlayerId() const;

    std::unique_ptr<UserDialogs> m_ownDialogs;
    UserDialogs* m_dialogs;
    NetportConnection m_netport;
    CommandHistory m_history;
    wxString m_heldNetportText;         // netport text not shown yet, in the order it came
    bool m_netportPasswordOpen = false; // the netport password dialog is open
    bool m_addressUsable = false;       // m_address holds the host and port given for this attempt
    bool m_exchangeRunning = false;     // an rcon Execute is waiting for its answer
    bool m_exchangeInterrupted = false; // Disconnect closed the client during that wait
    bool m_lostInExchange = false;      // the server closed the rcon connection during that wait
    int m_nestedLoops = 0;              // handlers under way that run the event loop inside them
    bool m_endRequested = false;        // Quit came while such a handler was under way
    std::vector<wxString> m_playerIds;  // what kick and ban name, one per m_playerChoice entry
    ServerConfig m_config;              // config.txt's server, when m_configLoaded
    std::vector<ListedServer> m_listedServers; // servers.txt, in the Connect to menu
    int m_firstListedId = wxID_NONE;           // the menu item of m_listedServers[0]
    bool m_addressFromList = false;            // mode and address were last set from servers.txt
    wxString m_titleBeforeListed; // the title to return to; empty unless connected from the list
};
