#pragma once
// An end-to-end test of the Windows program under Wine: a copy of veltrane.exe
// in a temp folder with the start-up files the test gives, started by `wine`
// on the test's X display against the substitute server running natively on
// loopback, driven by real keys through the X server. Controls are reached by
// the keyboard (Tab order) and read through window-reader.exe; outcomes are
// judged by what the server received.
//
// scripts/run-wine-tests provides the environment: WINEPREFIX (one prefix per
// run, its wineserver kept up for the run), VELTRANE_WINDOWS_BUILD (the folder
// holding veltrane.exe and window-reader.exe) and the private display.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/e2e/ProgramTexts.h"
#include "tests/e2e/XDesktop.h" // PressKey, TypeText: keys through the X server
#include "tests/support/TestServer.h"
#include "tests/wine/WindowFacts.h"

// How long a log line of the server, or a fact of the window, is waited for.
constexpr int WINE_WAIT_MS = 15000;

// Which control of the main window a step needs.
enum class MainControl
{
    CommandBox,
    ArgumentField,
};

class WineFixture : public testing::Test
{
protected:
    WineFixture();
    void SetUp() override;
    void TearDown() override;

    // Copies the program into a fresh folder with the given start-up files
    // (none when absent; `extraFiles` are name and contents), starts it from
    // another working directory and waits for its main window titled `title`.
    void StartProgram(const std::optional<std::string>& config,
                      const std::optional<std::string>& commands, const char* title,
                      const std::vector<std::pair<std::string, std::string>>& extraFiles = {});

    // The main window as Windows describes it now, also kept in m_facts.
    const WindowFacts& Inspect();
    // Inspects until `fact` (of the main window's controls) holds; false when
    // it did not in time. m_facts keeps what was read last.
    bool WaitUntil(const std::function<bool(const MainControls&)>& fact,
                   int timeoutMs = WINE_WAIT_MS);
    MainControls Main() const { return MainControls(m_facts); }

    // Gives the main window the X focus, once it is the program's active
    // window again (a closed dialog hands the focus back a moment later).
    void FocusMain();
    // Presses keys (xdotool names) with the main window focused.
    void PressOnMain(const std::string& keys);
    // Moves the keyboard focus to `control` with Tab, as a user without a mouse does.
    void TabTo(MainControl control);
    // Clicks the middle of `control` (from the last inspection), where Windows
    // says it stands.
    void ClickOn(const ControlFacts& control);

    // The dialog with `title` (the password dialog has none), waited for and
    // given the focus; `answered` is a dialog that may still be closing.
    unsigned long FocusDialog(const std::string& title, unsigned long answered = 0);
    // The password dialog answered with `password` and Enter.
    void EnterPassword(const std::string& password);

    // The exit status of the program (its wait status), or -1 when it did not end in time.
    int WaitForProgramExit(int timeoutMs = WINE_WAIT_MS);

    TestServer m_server;
    pid_t m_program = -1;
    unsigned long m_mainWindow = 0;
    std::string m_title; // the main window's title, by which the reader finds it
    WindowFacts m_facts;

private:
    std::string m_dir;
    std::string m_windowsBuild;
    std::vector<std::string> m_typedSecrets;
};
