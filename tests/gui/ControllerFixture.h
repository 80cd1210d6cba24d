#pragma once
// A VeltraneFrame driven from tests: its dialogs answered from a script, its
// status-bar messages recorded, its start-up files in a private folder.

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/ProgramTexts.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestServer.h"
#include "ui/VeltraneFrame.h"

// The frame as tests drive it: its menu commands, buttons and keys, what its
// controls show, and every status-bar message it gives.
class FrameProbe : public VeltraneFrame
{
public:
    FrameProbe(UserDialogs* dialogs, const wxString& startupDir);

    using VeltraneFrame::m_answerText;
    using VeltraneFrame::m_argumentText;
    using VeltraneFrame::m_banButton;
    using VeltraneFrame::m_commandCombo;
    using VeltraneFrame::m_hostnameLabel;
    using VeltraneFrame::m_kickButton;
    using VeltraneFrame::m_mapLabel;
    using VeltraneFrame::m_playerChoice;
    using VeltraneFrame::m_playersLabel;
    using VeltraneFrame::m_sendButton;
    using VeltraneFrame::m_serverMenu;
    using VeltraneFrame::m_statusBar;

    // Every state the controller publishes passes here: its status messages
    // are recorded, each one, and the last state is kept.
    void Render(const WindowState& state) override;

    // Each of these returns once what it started has its outcome: a Connect
    // its login (or its failure), a command its answer.
    void Connect() { Menu(ConnectMenuId()); }
    void Disconnect() { Menu(DisconnectMenuId()); }
    void GetStatus() { Menu(ID_MENU_GET_STATUS); }
    // A click on `button`, as the toolkit reports one.
    void Click(wxButton* button);
    void Send();
    void Kick() { Click(m_kickButton); }
    void Ban() { Click(m_banButton); }
    void PickPlayer(int index);
    // A menu command, settled.
    void Menu(int id);
    // The command box and the argument field set as typed, then Send.
    void SendLine(const wxString& command, const wxString& argument);
    wxString Status() const;
    // Streamed text the pane holds while the admin reads or a dialog is open.
    size_t HeldCharacters() const { return m_pane.HeldCharacters(); }
    int CountMessage(const wxString& message) const;
    // Text consoles: sends an echo and waits until its answer is shown, so
    // that all the server sent before has been handled; then clears the pane.
    void SettleConsole();
    // Handles every event posted so far, socket events included.
    void DrainEvents();

    // Pumps events until neither a Connect nor an exchange is under way.
    bool Settle(int timeoutMs = 10000);

    std::vector<wxString> messages;
    WindowState shown;
};

// Whether `server` holds `expected` connections of one kind open, by its own
// count of those it accepted (`acceptedLine`) and saw closed (`closedLine`);
// waited for, since a close reaches the server a moment after it is made.
testing::AssertionResult ServerHolds(const TestServer& server, const char* acceptedLine,
                                     const char* closedLine, int expected);

// A private start-up folder, removed at the end.
class StartupFolder
{
public:
    StartupFolder();
    ~StartupFolder();
    void Write(const std::string& name, const std::string& bytes) const;
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

class ControllerTest : public testing::Test
{
protected:
    void TearDown() override;

    // A frame whose config.txt points at `server` in the given mode ("" = no config).
    FrameProbe& MakeFrame(const std::string& configText = std::string(),
                          const std::string& commandsText = std::string());
    // A further frame beside m_frame, with its own dialogs; the caller destroys it.
    FrameProbe* ExtraFrame(ScriptedDialogs& dialogs, const std::string& configText);

    FrameProbe& ConnectedRConFrame(TestServer& server);
    FrameProbe& ConnectedNetportFrame(TestServer& server);

    ScriptedDialogs m_dialogs;
    StartupFolder m_folder;
    FrameProbe* m_frame = nullptr;
};
