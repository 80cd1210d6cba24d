#pragma once
// An end-to-end test of the built program: a copy of it in a temp folder with
// the start-up files the test gives, started as its own process on the X
// display, the substitute server behind it, driven by real keys and clicks.
// Every step is photographed under artifacts/e2e; at the end the passwords
// must appear in none of the program's output and none of the screenshots.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/e2e/ProgramTexts.h"
#include "tests/e2e/ShownWindow.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestServer.h"

// How long a log line of the server is waited for; and how long the log is
// watched for a packet or line the program must not send.
constexpr int LOG_TIMEOUT_MS = 5000;
constexpr int NOTHING_SENT_MS = 1500;
constexpr int SHOWN_TIMEOUT_MS = 10000;

// Picks one control out of what the window shows.
using ControlPick = std::function<const ShownControl*(const ShownWindow&)>;
const ShownControl* CommandBoxOf(const ShownWindow& window);
const ShownControl* ArgumentFieldOf(const ShownWindow& window);
const ShownControl* AnswersPaneOf(const ShownWindow& window);

// The title of the password dialogs: they have no caption.
extern const char* const PASSWORD_DIALOG;

class ProgramFixture : public testing::Test
{
protected:
    // `serverArgs`: extra command-line options of the substitute server.
    explicit ProgramFixture(std::vector<std::string> serverArgs = {});
    void SetUp() override;
    void TearDown() override;

    // Starts the program beside the given start-up files (none when absent)
    // and waits for its main window with `title`.
    void StartProgram(const std::optional<std::string>& config,
                      const std::optional<std::string>& commands, const char* title);

    // StartProgram, then F3.
    void StartAndPressConnect(const std::string& config, const char* commands, const char* title);

    // The dialog with `title`, waited for and given the input focus; 0 when it
    // did not appear (the test has failed then).
    unsigned long FocusDialog(const std::string& title, unsigned long answered = 0);
    // The password dialog answered with `password` and Enter.
    void EnterPassword(const std::string& password);
    void FocusMain();
    // The main window focused again after a dialog, and the control that had
    // the focus before it showing it again.
    void WaitForMainFocus();
    // Replaces the text of the command box and the argument field (the one
    // reached from the other by Tab), then presses `key` (Enter by default).
    void SendCommand(const std::string& command, const std::string& argument,
                     const std::string& key = "Return");

    void Screenshot(const std::string& step);

    // What the window shows now; a failed read fails the test.
    ShownWindow Shown();
    bool WaitUntilShown(const std::function<bool(const ShownWindow&)>& condition,
                        int timeoutMs = SHOWN_TIMEOUT_MS);
    bool WaitForStatusLine(const std::string& text);
    bool WaitForSendEnabled(bool enabled);
    bool WaitForAnswersContaining(const std::string& text);
    bool WaitForFocusOn(const ControlPick& pick);
    // Presses Tab until the picked control has the focus (GTK's combo box
    // takes one stop for its entry and one for its list button).
    bool TabTo(const ControlPick& pick);
    // Clicks the middle of the picked control and waits until it has the
    // focus (a drop-down list hands it to its popup instead).
    bool ClickOn(const ControlPick& pick, bool takesFocus = true);
    std::string StatusLineText();
    std::string AnswersText();
    bool SendEnabled();

    bool ProgramRunning();
    // The wait status of the program's end, or -1 when it did not end in time.
    int WaitForProgramExit(int timeoutMs);

    TestServer m_server;
    pid_t m_program = -1;
    unsigned long m_mainWindow = 0;
    std::vector<std::string> m_typedSecrets;

private:
    std::string m_dir;
    std::vector<std::string> m_screenshots;
    int m_step = 0;
};
