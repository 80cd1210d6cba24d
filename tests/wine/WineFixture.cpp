/*
 * Runs the Windows build under wine from a fresh temp folder and reads its window through
 * window-reader.exe. SetUp checks the environment before any test step, StartProgram must come
 * before Inspect or any key press, and TearDown ends the program and removes the folder. Inspect
 * refreshes m_facts, which WaitUntil, TabTo and ClickOn build on, and key presses first hand the
 * main window the focus. Every password typed is recorded so the program's output can be checked
 * for it at the end.
 */
#include "tests/wine/WineFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "tests/e2e/ChildProcess.h"

namespace
{
namespace fs = std::filesystem;

// Wine starts a program in a second or two once its prefix is up; the first
// start of a run also loads the prefix's registry.
constexpr int PROGRAM_START_MS = 60000;
// Bounds one run of the reader, including wine's own start.
constexpr int INSPECT_MS = 15000;
// The pause between two inspections while a fact or the active state is awaited.
constexpr int FACT_POLL_MS = 100;
// More presses than the window has controls: Tab goes round them all.
constexpr int MAX_TAB_PRESSES = 20;

// An unset variable reads as an empty string, which SetUp treats as missing.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A value outside the enum's cases counts as not focused.
bool IsFocused(const MainControls& main, MainControl control)
{
    switch (control)
    {
    case MainControl::CommandBox:
        return main.commandBox.focused;
    case MainControl::ArgumentField:
        return main.argument.focused;
    }
    return false;
}
} // namespace

// The server's password is a secret from the start, so TearDown checks the output for it even when
// no password is typed.
WineFixture::WineFixture() : m_server({}, "wine-Pa55-word")
{
    m_typedSecrets.push_back(m_server.Password());
}

void WineFixture::SetUp()
{
    // Each precondition stops the test at once with the command that provides it, before any
    // folder is made.
    ASSERT_TRUE(DisplayAnswers())
        << "FATAL: the Wine tests drive the program on an X display, and none answers; "
           "run them through `make test` (scripts/run-wine-tests).";
    ASSERT_FALSE(Environment("WINEPREFIX").empty())
        << "FATAL: no WINEPREFIX; scripts/run-wine-tests makes one for the run";
    m_windowsBuild = Environment("VELTRANE_WINDOWS_BUILD");
    ASSERT_TRUE(fs::exists(fs::path(m_windowsBuild) / "veltrane.exe") &&
                fs::exists(fs::path(m_windowsBuild) / "window-reader.exe"))
        << "FATAL: VELTRANE_WINDOWS_BUILD must name the cross build with veltrane.exe and "
           "window-reader.exe (make windows)";
    m_dir = MakeTempDir("veltrane-wine");
    ASSERT_FALSE(m_dir.empty());
}

void WineFixture::TearDown()
{
    // The program is ended before its output files are read, so they hold all it wrote.
    EndChild(m_program);
    if (m_dir.empty())
        return;
    const std::string output =
        FileContents(m_dir + "/stdout.txt") + FileContents(m_dir + "/stderr.txt");
    const bool outputClean = ExpectNoSecretIn(output, m_typedSecrets, "the program's output");
    // The output is printed only for a failed test, and never when a typed secret appears in it.
    if (HasFailure() && outputClean && !output.empty())
        std::cerr << "The program's output under Wine:\n" << output << "\n";
    fs::remove_all(m_dir);
}

void WineFixture::StartProgram(const std::optional<std::string>& config,
                               const std::optional<std::string>& commands, const char* title,
                               const std::vector<std::pair<std::string, std::string>>& extraFiles)
{
    // The copy lets the start-up files be written beside the executable, the only place the
    // program finds them.
    const fs::path program = fs::path(m_dir) / "veltrane.exe";
    fs::copy_file(fs::path(m_windowsBuild) / "veltrane.exe", program);
    if (config)
        WriteFileBytes((fs::path(m_dir) / "config.txt").string(), *config);
    if (commands)
        WriteFileBytes((fs::path(m_dir) / "commands.txt").string(), *commands);
    for (const auto& [name, contents] : extraFiles)
        WriteFileBytes((fs::path(m_dir) / name).string(), contents);
    // This process's working directory is not the program's folder, so the
    // start-up files are found only beside the executable.
    m_program =
        SpawnChild({"wine", program.string()}, "", m_dir + "/stdout.txt", m_dir + "/stderr.txt");
    ASSERT_GT(m_program, 0) << "wine did not start";
    // The title tells the main window apart, and the reader later looks the window up by the same
    // title.
    m_mainWindow = WaitForWindow(m_program, title, false, 0, PROGRAM_START_MS);
    ASSERT_NE(m_mainWindow, 0u) << "no main window titled \"" << title << "\"";
    m_title = title;
}

const WindowFacts& WineFixture::Inspect()
{
    std::string output;
    // A reader that fails or times out leaves output with no window line. The facts then have
    // found false and no controls, so each Nth gives the "missing" control.
    RunCommand({"wine", (fs::path(m_windowsBuild) / "window-reader.exe").string(), m_title},
               &output, "", INSPECT_MS);
    m_facts = ParseWindowFacts(output);
    return m_facts;
}

bool WineFixture::WaitUntil(const std::function<bool(const MainControls&)>& fact, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The fact is checked before the deadline, so one that already holds returns true at once.
    // Each round reads the window afresh.
    while (!fact(MainControls(Inspect())))
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(FACT_POLL_MS));
    }
    return true;
}

void WineFixture::FocusMain()
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(WINE_WAIT_MS);
    // Focusing goes ahead even if the window never became active, and the expectation below
    // reports it.
    while (!Inspect().active && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(FACT_POLL_MS));
    EXPECT_TRUE(FocusWindow(m_mainWindow)) << "the main window did not take the focus";
}

void WineFixture::PressOnMain(const std::string& keys)
{
    FocusMain();
    EXPECT_TRUE(PressKey(keys)) << keys;
}

void WineFixture::TabTo(MainControl control)
{
    FocusMain();
    // Checks before each press, so a control already focused needs no Tab. Up to 20 presses are
    // made, enough to go round every control.
    for (int presses = 0; presses <= MAX_TAB_PRESSES; ++presses)
    {
        if (IsFocused(MainControls(Inspect()), control))
            return;

        ASSERT_TRUE(PressKey("Tab"));
    }
    FAIL() << "Tab never reached control " << static_cast<int>(control);
}

void WineFixture::ClickOn(const ControlFacts& control)
{
    // The placeholder Nth gives for an absent control has no place to click.
    ASSERT_NE(control.kind, "missing");
    FocusMain();
    // Without a virtual desktop Wine's screen is the X screen, point for point.
    EXPECT_TRUE(ClickOnScreen(
        {m_facts.x + control.x + control.width / 2, m_facts.y + control.y + control.height / 2}));
}

unsigned long WineFixture::FocusDialog(const std::string& title, unsigned long answered)
{
    // A window may go between being found and being focused; then it is
    // looked for again.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(WINE_WAIT_MS);
    // do-while makes at least one attempt. Each WaitForWindow may itself wait up to WINE_WAIT_MS,
    // so the whole search can run past the deadline.
    do
    {
        const unsigned long dialog = WaitForWindow(m_program, title, true, answered, WINE_WAIT_MS);
        if (dialog != 0 && FocusWindow(dialog))
            return dialog;
    } while (std::chrono::steady_clock::now() < deadline);
    ADD_FAILURE() << "no dialog titled \"" << title << "\" took the focus";
    return 0;
}

void WineFixture::EnterPassword(const std::string& password)
{
    // Recorded before typing, so TearDown checks the output for it even if a later step fails.
    m_typedSecrets.push_back(password);
    ASSERT_NE(FocusDialog(""), 0u);
    EXPECT_TRUE(TypeText(password));
    EXPECT_TRUE(PressKey("Return"));
}

int WineFixture::WaitForProgramExit(int timeoutMs)
{
    int status = -1;
    if (!WaitForChild(m_program, timeoutMs, &status))
        return -1;
    // Cleared only once the child has ended. On a timeout m_program stays set, so TearDown's
    // EndChild still gets its pid.
    m_program = -1;
    return status;
}
