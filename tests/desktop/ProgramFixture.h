#pragma once
// A test of the program as a user meets it: put by a launcher into a folder of
// its own beside the start-up files the test gives, started as its own process
// on the X display with the substitute server behind it, driven by real keys
// and clicks, and read back through the launcher's window reader. Steps are
// photographed under artifacts/<suite>; at the end no password the test typed
// may appear in the program's output or in a screenshot.
//
// NativeProgramTest and WineProgramTest below are the fixtures of the Linux
// and the Windows program; a test of another way to install the program
// passes a launcher of its own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "tests/desktop/Launcher.h"
#include "tests/desktop/ProgramTexts.h"
#include "tests/desktop/TestPasswords.h"
#include "tests/desktop/WindowView.h"
#include "tests/desktop/XDesktop.h"
#include "tests/support/TestServer.h"

// How long the server's log is watched for a packet or line the program must
// not send, or the desktop for a window that must not open.
constexpr int NOTHING_SENT_MS = 1500;

// Fails the running test unless `status`, the program's from
// WaitForProgramExit, says it ended by itself with exit status 0; `after`
// names what should have ended it ("Alt+F4").
void ExpectCleanExit(int status, const std::string& after);

// The files the program finds beside itself when it starts: config.txt and
// commands.txt when given, and any other file by name and contents.
struct StartupFiles
{
    using NamedFiles = std::vector<std::pair<std::string, std::string>>;

    StartupFiles(std::optional<std::string> config = std::nullopt,
                 std::optional<std::string> commands = std::nullopt, NamedFiles others = {})
        : config(std::move(config)), commands(std::move(commands)), others(std::move(others))
    {
    }

    std::optional<std::string> config;
    std::optional<std::string> commands;
    NamedFiles others;
};

class ProgramFixture : public testing::Test
{
protected:
    // `serverArgs`: extra command-line options of the substitute server, whose
    // password is the suite's (tests/test-passwords.txt).
    explicit ProgramFixture(std::unique_ptr<Launcher> launcher,
                            std::vector<std::string> serverArgs = {});
    void SetUp() override;
    void TearDown() override;

    // A wait as long as the launcher's patience.
    static constexpr int PATIENTLY = -1;

    // --- The program
    // Writes the start-up files and starts the program, then waits for its
    // main window with `title`.
    void StartProgram(const StartupFiles& files, const std::string& title);
    // StartProgram, then F3.
    void StartAndPressConnect(const StartupFiles& files, const std::string& title);
    bool ProgramRunning();
    // The wait status of the program's end, or -1 when it did not end in time.
    int WaitForProgramExit(int timeoutMs = PATIENTLY);
    // Where the program reads its start-up files; known after SetUp.
    const std::string& StartupFolder() const { return m_installed.startupFolder; }

    // --- Keys, focus and dialogs
    // The dialog with `title`, waited for and given the input focus; 0 when it
    // did not appear (the test has failed then). `answered` is a dialog that
    // may still be closing.
    unsigned long FocusDialog(const std::string& title, unsigned long answered = 0);
    // The password dialog answered with `password` and Enter, and the focus
    // back in the main window.
    void EnterPassword(const std::string& password);
    // Gives the main window the X focus.
    void FocusMain();
    // The main window focused again after a dialog, and a control of it
    // showing the focus again: keys pressed before then are lost.
    void WaitForMainFocus();
    // Presses keys (xdotool names) with the main window focused.
    void PressOnMain(const std::string& keys);
    // Replaces the text of the command box and the argument field (the one
    // reached from the other by Tab), then presses `key`.
    void SendCommand(const std::string& command, const std::string& argument,
                     const std::string& key = "Return");
    // Presses Tab until `control` has the focus (GTK's combo box takes one
    // stop for its entry and one for its list button).
    bool TabTo(ControlOf control);
    // Clicks the middle of `control` and waits until it has the focus (a
    // drop-down list hands it to its popup instead).
    bool ClickOn(ControlOf control, bool takesFocus = true);
    // Picks entry `index` (0 the first) of the command box's list as a user
    // does without the mouse: Alt+Down opens the list, Home, Down and Enter
    // choose. True once the box shows the entry. GTK opens the list in a
    // window of its own, which takes the activation while it shows.
    bool PickCommand(size_t index);
    // Picks the player list's entry that reads `entry` with the keys of its
    // opened drop-down (Home, Down, Enter). True once the list shows it chosen.
    bool PickPlayer(const std::string& entry);
    // Presses `button` (Kick or Ban) once it is enabled; success once the
    // command fields hold `command` and `argument` with the focus in the
    // argument field, for Enter. A failure says what they hold instead.
    testing::AssertionResult PreparesLine(ControlOf button, const std::string& command,
                                          const std::string& argument);

    // --- What the window shows
    // From now on a text longer than twice `characters` is read by its ends
    // only (ViewedControl::textTail), and AnswersText() is the pane's start:
    // for a test that fills the pane with megabytes. 0 reads texts whole again.
    void ReadLongTextsByTheirEnds(size_t characters) { m_readEnds = characters; }
    // Now; a failed read fails the test.
    WindowView View();
    bool WaitUntilShown(const std::function<bool(const WindowView&)>& fact,
                        int timeoutMs = PATIENTLY);
    bool WaitForStatusLine(const std::string& text);
    bool WaitForSendEnabled(bool enabled);
    bool WaitForAnswersContaining(const std::string& text);
    bool WaitForFocusOn(ControlOf control);
    // Server Info showing these three labels and these player list entries,
    // waited for; a failure says what it shows instead.
    testing::AssertionResult ShowsServerInfo(const std::string& hostname, const std::string& map,
                                             const std::string& players,
                                             const std::vector<std::string>& entries);
    std::string StatusLineText();
    // The labels of the dialog standing open over the main window, as the
    // reader tells them: a prompt's question. Empty when none shows; a reader
    // that cannot tell fails the test.
    std::vector<std::string> DialogLabels();
    std::string AnswersText();
    bool SendEnabled();
    void Screenshot(const std::string& step);

    // --- The substitute server
    bool WaitForLogLine(const std::string& line);

    int Patience() const { return m_launcher->Patience(); }

    std::unique_ptr<Launcher> m_launcher;
    TestServer m_server;
    pid_t m_program = -1;
    unsigned long m_mainWindow = 0;
    std::vector<std::string> m_typedSecrets;

private:
    int Within(int timeoutMs) const { return timeoutMs == PATIENTLY ? Patience() : timeoutMs; }
    std::optional<WindowView> ReadWindow() const;

    std::string m_dir;
    Launcher::Installed m_installed;
    std::vector<std::string> m_screenshots;
    int m_step = 0;
    size_t m_readEnds = 0; // 0: texts are read whole
};

// The program of this build on Linux.
class NativeProgramTest : public ProgramFixture
{
protected:
    explicit NativeProgramTest(std::vector<std::string> serverArgs = {})
        : ProgramFixture(std::make_unique<NativeLauncher>(), std::move(serverArgs))
    {
    }
};

// The Windows program of the cross build under Wine, at `dpi` (WineLauncher).
class WineProgramTest : public ProgramFixture
{
protected:
    explicit WineProgramTest(std::vector<std::string> serverArgs = {}, int dpi = 96)
        : ProgramFixture(std::make_unique<WineLauncher>(dpi), std::move(serverArgs))
    {
    }

    // Alt+F4 on the main window; the wait status of the program's end, or -1
    // when it did not end in time.
    int QuitWithAltF4();
};
