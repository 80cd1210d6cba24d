#include "tests/gui/ControllerFixture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <fstream>

#include "tests/support/EventPump.h"

const wxString ScriptedDialogs::CANCEL = "<cancel>";

namespace
{
// The next queued answer; a question nobody scripted fails the test.
template <typename T> bool TakeAnswer(std::deque<T>& queue, const char* kind, T& answer)
{
    EXPECT_FALSE(queue.empty()) << "unexpected " << kind << " question";
    if (queue.empty())
        return false;
    answer = queue.front();
    queue.pop_front();
    return true;
}
} // namespace

bool ScriptedDialogs::AskYesNo(wxWindow*, const wxString& message, const wxString& caption,
                               bool& yes)
{
    asked.push_back({"mode", message, caption});
    std::optional<bool> answer;
    if (!TakeAnswer(m_modes, "mode", answer) || !answer)
        return false;
    yes = *answer;
    return true;
}

bool ScriptedDialogs::AskText(const wxString& message, const wxString& caption, wxString& answer)
{
    asked.push_back({"host", message, caption});
    return TakeAnswer(m_texts, "host", answer) && answer != CANCEL;
}

bool ScriptedDialogs::AskNumber(const wxString& message, const wxString& prompt,
                                const wxString& caption, long initial, long min, long max,
                                long& answer)
{
    asked.push_back({"port", message + "|" + prompt, caption, initial, min, max});
    return TakeAnswer(m_numbers, "port", answer) && answer != -1;
}

bool ScriptedDialogs::AskPassword(const wxString& message, const wxString& caption,
                                  wxString& answer)
{
    asked.push_back({"password", message, caption});
    if (whileAskingPassword)
        whileAskingPassword();
    return TakeAnswer(m_passwords, "password", answer) && answer != CANCEL;
}

void ScriptedDialogs::ShowMessage(const wxString& message, const wxString& caption, long)
{
    asked.push_back({"message", message, caption});
}

void ScriptedDialogs::AnswerServer(bool rcon, int port)
{
    AnswerMode(rcon);
    AnswerHost("127.0.0.1");
    AnswerPort(port);
}

void FrameProbe::Menu(int id)
{
    wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, id);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void FrameProbe::Click(wxButton* button)
{
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void FrameProbe::PickPlayer(int index)
{
    m_playerChoice->SetSelection(index);
    wxCommandEvent event(wxEVT_COMMAND_CHOICE_SELECTED, m_playerChoice->GetId());
    event.SetEventObject(m_playerChoice);
    event.SetInt(index);
    m_playerChoice->ProcessWindowEvent(event);
}

wxString FrameProbe::Status() const
{
    return m_statusBar->GetStatusText(0);
}

int FrameProbe::CountMessage(const wxString& message) const
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

void FrameProbe::SendLine(const wxString& command, const wxString& argument)
{
    m_commandCombo->SetValue(command);
    m_argumentText->ChangeValue(argument);
    Send();
}

void FrameProbe::SettleConsole()
{
    const wxString marker = "settled";
    m_commandCombo->SetValue("echo ");
    m_argumentText->ChangeValue(marker);
    Send();
    EXPECT_TRUE(PumpUntil([&] { return m_answerText->GetValue().EndsWith(marker + "\n"); }))
        << m_answerText->GetValue();
    m_commandCombo->SetValue(wxEmptyString);
    m_argumentText->ChangeValue(wxEmptyString);
    Menu(ID_MENU_CLEAR);
}

void FrameProbe::DrainEvents()
{
    // Queued behind everything posted before it.
    bool reached = false;
    CallAfter([&] { reached = true; });
    EXPECT_TRUE(PumpUntil([&] { return reached; }));
}

StartupFolder::StartupFolder()
{
    char pattern[] = "/tmp/veltrane-startup-XXXXXX";
    m_path = wxString::FromUTF8(mkdtemp(pattern));
}

StartupFolder::~StartupFolder()
{
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

void StartupFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out((m_path + "/" + name).utf8_string(), std::ios::binary);
    out << bytes;
}

void ControllerTest::TearDown()
{
    if (m_frame)
    {
        m_frame->Destroy();
        m_frame = nullptr;
        PumpFor(20); // let the toolkit delete the window
    }
}

FrameProbe& ControllerTest::MakeFrame(const std::string& configText,
                                      const std::string& commandsText)
{
    if (!configText.empty())
        m_folder.Write("config.txt", configText);
    if (!commandsText.empty())
        m_folder.Write("commands.txt", commandsText);
    m_frame = new FrameProbe(&m_dialogs, m_folder.Path());
    m_frame->Show();
    return *m_frame;
}

FrameProbe* ControllerTest::ExtraFrame(ScriptedDialogs& dialogs, const std::string& configText)
{
    m_folder.Write("config.txt", configText);
    return new FrameProbe(&dialogs, m_folder.Path());
}

FrameProbe& ControllerTest::ConnectedRConFrame(TestServer& server)
{
    FrameProbe& frame = MakeFrame(ConfigText(server.RConPort(), "rcon"));
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    EXPECT_EQ(frame.Status(), "RCON connected.");
    return frame;
}

FrameProbe& ControllerTest::ConnectedNetportFrame(TestServer& server)
{
    FrameProbe& frame = MakeFrame(ConfigText(server.NetportPort(), "netport"));
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    EXPECT_EQ(frame.Status(), "Connected.");
    EXPECT_TRUE(server.WaitForLogLine(LOG_NETPORT_LOGIN, 3000));
    return frame;
}
