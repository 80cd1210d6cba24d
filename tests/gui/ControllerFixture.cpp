/*
 * Test helpers that drive the main frame through synthetic toolkit events and wait for results by
 * pumping the event loop. FrameProbe sees every window state the frame publishes in Render,
 * records each new status message and keeps the latest state. Settle polls that latest state until
 * no connect or exchange is under way. Menu and Send wait this way after dispatching, while Click
 * and PickPlayer return as soon as the event is handled. ControllerTest writes the start-up files
 * into a temporary folder before it constructs the frame, and TearDown destroys the frame and
 * pumps briefly so the toolkit can delete it.
 */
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

FrameProbe::FrameProbe(UserDialogs* dialogs, const wxString& startupDir)
    : VeltraneFrame(nullptr, dialogs, startupDir)
{
    // What the start-up files made the window say was rendered before this
    // probe was in place.
    shown = Shown();
    // A serial of zero counts as no message yet, so nothing is recorded for it.
    if (shown.statusSerial != 0)
        messages.push_back(shown.status);
}

void FrameProbe::Render(const WindowState& state)
{
    // Messages are recorded when the serial changes rather than when the text changes, so the same
    // text shown twice is counted twice by CountMessage.
    if (state.statusSerial != shown.statusSerial)
        messages.push_back(state.status);
    shown = state;
    // The base class still renders, so the controls show what the recorded state says.
    VeltraneFrame::Render(state);
}

bool FrameProbe::Settle(int timeoutMs)
{
    // Returns false on timeout, which the callers turn into a test failure through EXPECT_TRUE.
    return PumpUntil([&] { return !shown.connecting && !shown.awaitingAnswer; }, timeoutMs);
}

void FrameProbe::Send()
{
    // A click only dispatches the event, so Send adds the wait for the exchange to end.
    Click(m_sendButton);
    EXPECT_TRUE(Settle());
}

void FrameProbe::Menu(int id)
{
    wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, id);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
    EXPECT_TRUE(Settle());
}

void FrameProbe::Click(wxButton* button)
{
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void FrameProbe::PickPlayer(int index)
{
    // SetSelection raises no selection event by itself, so one is built here, carrying the index
    // the handler reads.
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
    // ChangeValue sets the text without raising a text-changed event.
    m_argumentText->ChangeValue(argument);
    Send();
}

void FrameProbe::SettleConsole()
{
    const wxString marker = "settled";
    m_commandCombo->SetValue("echo ");
    m_argumentText->ChangeValue(marker);
    Send();
    // Matches the marker only at the very end and followed by a line feed, so an earlier echo of
    // the same word does not count.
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

testing::AssertionResult ServerHolds(const TestServer& server, const char* acceptedLine,
                                     const char* closedLine, int expected)
{
    int open = 0;
    const bool reached = PumpUntil(
        [&]
        {
            // The count of open connections is accepted minus closed: for example, 3 accepted and
            // 2 closed gives 1 open.
            open = server.CountLogLines(acceptedLine) - server.CountLogLines(closedLine);
            return open == expected;
        },
        3000);
    if (reached)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the server holds " << open << " open, not " << expected;
}

StartupFolder::StartupFolder()
{
    char pattern[] = "/tmp/veltrane-startup-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable array.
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
    // An empty text writes no file, so the frame starts without it.
    if (!configText.empty())
        m_folder.Write("config.txt", configText);
    if (!commandsText.empty())
        m_folder.Write("commands.txt", commandsText);
    // The files are written before construction because the constructor already renders what they
    // produce.
    m_frame = new FrameProbe(&m_dialogs, m_folder.Path());
    m_frame->Show();
    return *m_frame;
}

FrameProbe* ControllerTest::ExtraFrame(ScriptedDialogs& dialogs, const std::string& configText)
{
    // The frame is not stored in m_frame, so TearDown leaves it alone.
    m_folder.Write("config.txt", configText);
    return new FrameProbe(&dialogs, m_folder.Path());
}

FrameProbe& ControllerTest::ConnectedRConFrame(TestServer& server)
{
    FrameProbe& frame = MakeFrame(ConfigText(server.RConPort(), "rcon"));
    // The password answer is queued before Connect, which asks for it through the scripted
    // dialogs.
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
