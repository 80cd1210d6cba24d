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

#include "ui/VeltraneFrame.h"
#include "tests/desktop/ProgramTexts.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/TestServer.h"

// Answers the controller's questions in order; every question is recorded.
class ScriptedDialogs : public UserDialogs
{
public:
    struct Question
    {
        std::string kind; // "mode", "host", "port", "password", "message"
        wxString message;
        wxString caption;
        long initial = 0, min = 0, max = 0;
    };

    bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption,
                  bool& yes) override;
    bool AskText(const wxString& message, const wxString& caption, wxString& answer) override;
    bool AskNumber(const wxString& message, const wxString& prompt, const wxString& caption,
                   long initial, long min, long max, long& answer) override;
    bool AskPassword(const wxString& message, const wxString& caption, wxString& answer) override;
    void ShowMessage(const wxString& message, const wxString& caption, long style) override;

    // Queued answers; an empty optional-like entry ("cancel") cancels that dialog.
    void AnswerMode(bool rcon) { m_modes.push_back(rcon); }
    void CancelMode() { m_modes.push_back(std::nullopt); }
    void AnswerHost(const wxString& host) { m_texts.push_back(host); }
    void AnswerPort(long port) { m_numbers.push_back(port); }
    void AnswerPassword(const wxString& password) { m_passwords.push_back(password); }
    void AnswerServer(bool rcon, int port);
    static const wxString CANCEL;

    std::vector<Question> asked;
    // Runs while a password dialog is "open", before it is answered: the
    // toolkit's own dialog keeps the events flowing meanwhile.
    std::function<void()> whileAskingPassword;

private:
    std::deque<std::optional<bool>> m_modes;
    std::deque<wxString> m_texts;
    std::deque<long> m_numbers;
    std::deque<wxString> m_passwords;
};

// The frame as tests drive it: its menu commands, buttons and keys, what its
// controls show, and every status-bar message it gives.
class FrameProbe : public VeltraneFrame
{
public:
    FrameProbe(UserDialogs* dialogs, const wxString& startupDir)
        : VeltraneFrame(nullptr, dialogs, startupDir)
    {
    }

    using VeltraneFrame::ConsoleConnected;
    using VeltraneFrame::ConsoleSocket;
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
    using VeltraneFrame::RConConnected;
    using VeltraneFrame::ShowPlayerList;

    void SetStatus(const wxString& message) override
    {
        messages.push_back(message);
        VeltraneFrame::SetStatus(message);
    }

    void Connect() { Menu(ConnectMenuId()); }
    void Disconnect() { Menu(DisconnectMenuId()); }
    void GetStatus() { Menu(ID_MENU_GET_STATUS); }
    // A click on `button`, as the toolkit reports one.
    void Click(wxButton* button);
    void Send() { Click(m_sendButton); }
    void Kick() { Click(m_kickButton); }
    void Ban() { Click(m_banButton); }
    void PickPlayer(int index);
    void Menu(int id);
    // The command box and the argument field set as typed, then Send.
    void SendLine(const wxString& command, const wxString& argument);
    wxString Status() const;
    int CountMessage(const wxString& message) const;
    // Text consoles: sends an echo and waits until its answer is shown, so
    // that all the server sent before has been handled; then clears the pane.
    void SettleConsole();
    // Handles every event posted so far, socket events included.
    void DrainEvents();

    std::vector<wxString> messages;
};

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
