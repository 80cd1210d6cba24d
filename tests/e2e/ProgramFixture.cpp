/*
 * Runs the built program as a child process in a fresh temp folder and drives it through the X
 * display. StartProgram copies the binary, writes the start-up files and stores the process id and
 * main window id that every key, click and dialog helper then uses. Each query of what the window
 * shows reads it anew through ShownWindow::Read, and the Wait helpers poll it until a condition
 * holds or a deadline passes. Every password the test types is kept in m_typedSecrets, and
 * TearDown checks that none appears in the program's output or in any screenshot before it deletes
 * the folder. SetUp must run before StartProgram, as it makes that folder.
 */
#include "tests/e2e/ProgramFixture.h"

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "tests/e2e/ChildProcess.h"

const char* const PASSWORD_DIALOG = "";

namespace
{
namespace fs = std::filesystem;

// The pause between reads of the window, so a 10000 ms wait reads it about a hundred times.
constexpr int SHOWN_POLL_MS = 100;
constexpr int WAIT_MS = 10000;

// gtest's suite and test names are joined by a dot and each slash becomes an underscore, so
// "Modes/ModeAnswers.X/YesForRCon" becomes "Modes_ModeAnswers.X_YesForRCon" and a screenshot name
// never adds a folder.
std::string TestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        c = (c == '/') ? '_' : c;
    return name;
}

} // namespace

// Free functions, so they can be passed wherever a ControlPick is taken.
const ShownControl* CommandBoxOf(const ShownWindow& window)
{
    return window.CommandBox();
}

const ShownControl* ArgumentFieldOf(const ShownWindow& window)
{
    return window.ArgumentField();
}

const ShownControl* AnswersPaneOf(const ShownWindow& window)
{
    return window.AnswersPane();
}

ProgramFixture::ProgramFixture(std::vector<std::string> serverArgs)
    : m_server(std::move(serverArgs), "e2e-Pa55-word")
{
    // The server's own password is guarded from the start, even in tests that never type it.
    m_typedSecrets.push_back(m_server.Password());
}

void ProgramFixture::SetUp()
{
    // A fatal assertion returns from SetUp, and gtest then skips the test body.
    ASSERT_TRUE(DisplayAnswers())
        << "FATAL: end-to-end tests drive the program on an X display, and none answers "
           "(DISPLAY is unset or dead); run them through `make test`, which starts Xvfb.";
    // An empty m_dir means no folder was made; TearDown then checks nothing and removes nothing.
    m_dir = MakeTempDir("veltrane-e2e");
    ASSERT_FALSE(m_dir.empty());
    fs::create_directories(fs::path(VELTRANE_ARTIFACTS_DIR) / "e2e");
}

void ProgramFixture::TearDown()
{
    // The program is ended before its output files are read and the folder is removed.
    EndChild(m_program);
    if (m_dir.empty())
        return;
    const std::string output =
        FileContents(m_dir + "/stdout.txt") + FileContents(m_dir + "/stderr.txt");
    // The output is printed on failure only when it holds no secret, so a failing test never
    // echoes a password.
    const bool outputClean = ExpectNoSecretIn(output, m_typedSecrets, "the program's output");
    // Screenshots lie under the artifacts folder, outside m_dir, so they outlive remove_all; each
    // is checked both by its file name and by its bytes.
    for (const std::string& shot : m_screenshots)
    {
        ExpectNoSecretIn(shot, m_typedSecrets, "the name " + shot);
        ExpectNoSecretIn(FileContents(shot), m_typedSecrets, "the bytes of " + shot);
    }
    if (HasFailure() && outputClean)
        std::cerr << "The program's output:\n" << output << "\n";
    fs::remove_all(m_dir);
}

void ProgramFixture::StartProgram(const std::optional<std::string>& config,
                                  const std::optional<std::string>& commands, const char* title)
{
    // A copy, not a link: the program finds its start-up files beside the path
    // /proc/self/exe names, which is the link's target.
    const fs::path program = fs::path(m_dir) / "veltrane";
    // Without options, copy_file throws when the target exists, so a second StartProgram in the
    // same test throws here.
    fs::copy_file(VELTRANE_PROGRAM_PATH, program);
    // An absent optional writes no file, which lets the program start without config.txt.
    if (config)
        WriteFileBytes(m_dir + "/config.txt", *config);
    if (commands)
        WriteFileBytes(m_dir + "/commands.txt", *commands);
    m_program = SpawnChild({program.string()}, "", m_dir + "/stdout.txt", m_dir + "/stderr.txt");
    // A fatal assertion returns from StartProgram only; callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    ASSERT_GT(m_program, 0) << "the program did not start";
    m_mainWindow = WaitForWindow(m_program, title);
    ASSERT_NE(m_mainWindow, 0u) << "no main window titled \"" << title << "\"";
    Screenshot("started");
}

void ProgramFixture::StartAndPressConnect(const std::string& config, const char* commands,
                                          const char* title)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(config, commands, title));
    FocusMain();
    ASSERT_TRUE(PressKey("F3"));
}

unsigned long ProgramFixture::FocusDialog(const std::string& title, unsigned long answered)
{
    // A window may go between being found and being focused; then it is
    // looked for again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
    // Each WaitForWindow call may wait up to WAIT_MS by itself, so the whole search can run past
    // the deadline by that much. `answered` is handed on unchanged; the tests pass the id of the
    // dialog just answered.
    do
    {
        const unsigned long dialog = WaitForWindow(m_program, title, true, answered, WAIT_MS);
        if (dialog != 0 && FocusWindow(dialog))
            return dialog;
    } while (std::chrono::steady_clock::now() < deadline);
    ADD_FAILURE() << "no dialog titled \"" << title << "\" took the focus";
    return 0;
}

void ProgramFixture::EnterPassword(const std::string& password)
{
    // Recorded before typing, so TearDown looks for it even when typing fails.
    m_typedSecrets.push_back(password);
    // The returned id is not checked: a missing dialog has already failed the test, and the keys
    // then go wherever the focus is.
    FocusDialog(PASSWORD_DIALOG);
    EXPECT_TRUE(TypeText(password));
    Screenshot("password-typed");
    EXPECT_TRUE(PressKey("Return"));
    WaitForMainFocus();
}

void ProgramFixture::FocusMain()
{
    EXPECT_TRUE(FocusWindow(m_mainWindow));
}

void ProgramFixture::WaitForMainFocus()
{
    // Keys pressed before the main window has the focus back are lost.
    FocusMain();
    // Done as soon as any control of the main window reports the focus.
    EXPECT_TRUE(WaitUntilShown([](const ShownWindow& window)
                               { return window.FocusedControl() != nullptr; }))
        << "no control of the main window took the focus back";
}

void ProgramFixture::SendCommand(const std::string& command, const std::string& argument,
                                 const std::string& key)
{
    FocusMain();
    // Select-all first: typing then replaces whatever a field held.
    EXPECT_TRUE(ClickOn(CommandBoxOf) && PressKey("ctrl+a") && TypeText(command));
    EXPECT_TRUE(TabTo(ArgumentFieldOf) && PressKey("ctrl+a") && TypeText(argument));
    Screenshot("command-typed");
    EXPECT_TRUE(PressKey(key));
}

void ProgramFixture::Screenshot(const std::string& step)
{
    char number[16];
    // The step counter is per test and two digits wide, so names sort in step order: the third
    // shot is "...-03-password-typed.png".
    std::snprintf(number, sizeof number, "%02d", ++m_step);
    const fs::path path = fs::path(VELTRANE_ARTIFACTS_DIR) / "e2e" /
                          (TestName() + "-" + number + "-" + step + ".png");
    EXPECT_TRUE(SaveScreenshot(m_mainWindow, path.string())) << path;
    m_screenshots.push_back(path.string());
}

ShownWindow ProgramFixture::Shown()
{
    std::optional<ShownWindow> window = ShownWindow::Read(m_program);
    EXPECT_TRUE(window) << "the accessibility interface did not show the program's window";
    return window ? *window : ShownWindow();
}

bool ProgramFixture::WaitUntilShown(const std::function<bool(const ShownWindow&)>& condition,
                                    int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        // A failed read counts as "not yet" and is retried, unlike Shown, which fails the test.
        const std::optional<ShownWindow> window = ShownWindow::Read(m_program);
        if (window && condition(*window))
            return true;
        // The deadline is checked after the condition, so a timeout of 0 still tests the condition
        // once.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(SHOWN_POLL_MS));
    }
}

bool ProgramFixture::WaitForStatusLine(const std::string& text)
{
    const bool shown =
        WaitUntilShown([&](const ShownWindow& window)
                       { return window.StatusLine() && window.StatusLine()->name == text; });
    EXPECT_TRUE(shown) << "status line \"" << StatusLineText() << "\", not \"" << text << "\"";
    return shown;
}

bool ProgramFixture::WaitForSendEnabled(bool enabled)
{
    return WaitUntilShown(
        [&](const ShownWindow& window)
        { return window.Button("Send") && window.Button("Send")->Enabled() == enabled; });
}

bool ProgramFixture::WaitForAnswersContaining(const std::string& text)
{
    return WaitUntilShown(
        [&](const ShownWindow& window) {
            return window.AnswersPane() &&
                   window.AnswersPane()->text.find(text) != std::string::npos;
        });
}

bool ProgramFixture::WaitForFocusOn(const ControlPick& pick)
{
    return WaitUntilShown([&](const ShownWindow& window)
                          { return pick(window) && pick(window)->Focused(); });
}

bool ProgramFixture::TabTo(const ControlPick& pick)
{
    // After four Tabs without reaching the control, it gives up and returns false, leaving the
    // focus wherever the fourth Tab put it.
    constexpr int MAX_TABS = 4;
    for (int tabs = 0; tabs < MAX_TABS; ++tabs)
    {
        if (!PressKey("Tab"))
            return false;
        const ShownWindow window = Shown();
        if (pick(window) && pick(window)->Focused())
            return true;
    }
    return false;
}

bool ProgramFixture::ClickOn(const ControlPick& pick, bool takesFocus)
{
    const ShownWindow window = Shown();
    const ShownControl* control = pick(window);
    if (!control)
        return false;
    // The main window is focused before the click. Callers pass takesFocus false for controls that
    // hand the focus elsewhere.
    FocusMain();
    return ClickOnScreen(control->Centre()) && (!takesFocus || WaitForFocusOn(pick));
}

std::string ProgramFixture::StatusLineText()
{
    const ShownWindow window = Shown();
    return window.StatusLine() ? window.StatusLine()->name : std::string();
}

std::string ProgramFixture::AnswersText()
{
    const ShownWindow window = Shown();
    return window.AnswersPane() ? window.AnswersPane()->text : std::string();
}

bool ProgramFixture::SendEnabled()
{
    const ShownWindow window = Shown();
    return window.Button("Send") && window.Button("Send")->Enabled();
}

bool ProgramFixture::ProgramRunning()
{
    // A timeout of 0 makes WaitForChild only look, so the program counts as running while it has
    // not ended.
    return m_program > 0 && !WaitForChild(m_program, 0);
}

int ProgramFixture::WaitForProgramExit(int timeoutMs)
{
    int status = -1;
    if (!WaitForChild(m_program, timeoutMs, &status))
        return -1;
    // After the exit, m_program is set to -1, so ProgramRunning then returns false without asking
    // about that process again.
    m_program = -1;
    return status;
}
