#pragma once
// An end-to-end test of the built program: a copy of it in a temp folder with
// the start-up files the test gives, started as its own process on the X
// display, the substitute server behind it, driven by real keys and clicks.
// Every step is photographed under artifacts/e2e; at the end the passwords
// must appear in none of the program's output and none of the screenshots.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/e2e/XDesktop.h"
#include "tests/support/TestServer.h"

// Places in the main window at its start size, 600 x 500, as GTK lays it out
// on the test display (the screenshots show them).
constexpr WindowPoint COMMAND_BOX = {30, 450};
constexpr WindowPoint ARGUMENT_FIELD = {470, 447};
constexpr WindowPoint PLAYER_CHOICE = {150, 156};
constexpr WindowPoint KICK_BUTTON = {347, 156};
constexpr WindowRect SEND_BUTTON = {515, 440, 65, 20};

// How long a log line of the server is waited for; and how long the log is
// watched for a packet or line the program must not send.
constexpr int LOG_TIMEOUT_MS = 5000;
constexpr int NOTHING_SENT_MS = 1500;

// Window titles the program shows.
extern const char* const PASSWORD_DIALOG; // the password dialogs have no caption
extern const char* const MAIN_TITLE;
extern const char* const MAIN_TITLE_RCON;

class ProgramFixture : public testing::Test
{
protected:
    ProgramFixture();
    void SetUp() override;
    void TearDown() override;

    // "127.0.0.1", the port and the mode, one a line.
    static std::string ConfigText(int port, const std::string& mode);

    // Starts the program beside the given start-up files (none when absent)
    // and waits for its main window with `title`.
    void StartProgram(const std::optional<std::string>& config,
                      const std::optional<std::string>& commands, const char* title);

    // StartProgram, the Send button's look while disconnected noted, then F3.
    void StartAndPressConnect(const std::string& config, const char* commands, const char* title);

    // The dialog with `title`, waited for and given the input focus; 0 when it
    // did not appear (the test has failed then).
    unsigned long FocusDialog(const std::string& title, unsigned long answered = 0);
    // The password dialog answered with `password` and Enter.
    void EnterPassword(const std::string& password);
    void FocusMain();
    // Replaces the text of the command box and the argument field, then presses Enter.
    void SendCommand(const std::string& command, const std::string& argument);

    void Screenshot(const std::string& step);
    // How the Send button looks: the program's only outward sign of being
    // connected and ready. Waits until it looks like `look` (`same`) or unlike it.
    std::string SendButtonLook();
    bool WaitForSendButtonLook(const std::string& look, bool same = true, int timeoutMs = 10000);

    bool ProgramRunning();
    // The wait status of the program's end, or -1 when it did not end in time.
    int WaitForProgramExit(int timeoutMs);

    // The server's log lines for the first authentication and for a command packet.
    static std::string RConAuthLogLine(const std::string& password, bool match);
    static std::string RConPacketLogLine(int id, const std::string& body);

    TestServer m_server;
    pid_t m_program = -1;
    unsigned long m_mainWindow = 0;
    std::vector<std::string> m_typedSecrets;
    std::string m_sendDisabled;

private:
    std::string m_dir;
    std::vector<std::string> m_screenshots;
    int m_step = 0;
};
