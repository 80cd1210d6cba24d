/*
 * A gtest fixture that runs the program through a Launcher and drives it like a user. SetUp must
 * run first: it checks what the launcher lacks and the X display, makes the test's folder and
 * installs the program there. StartProgram then writes the start-up files beside it, spawns it and
 * waits for its main window. Every read goes through ReadWindow to the launcher's reader, and
 * waits poll it via WaitUntilShown; the server's password and every typed one are kept in
 * m_typedSecrets, which TearDown looks for in the output and in each screenshot.
 */
#include "tests/desktop/ProgramFixture.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/Files.h"
#include "tests/desktop/PollUntil.h"

namespace
{
namespace fs = std::filesystem;

constexpr int SHOWN_POLL_MS = 100;
// More presses than the window has controls: Tab goes round them all.
constexpr int MAX_TAB_PRESSES = 20;

// Parameterised tests have '/' in their names, which would make a folder in the screenshot path:
// Suite/P.Name/0 becomes Suite_P.Name_0.
std::string TestName()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        c = (c == '/') ? '_' : c;
    return name;
}
} // namespace

// A status of -1 from WaitForProgramExit means the program did not end. These ASSERTs return from
// this helper only, so a caller goes on unless it checks for a fatal failure.
void ExpectCleanExit(int status, const std::string& after)
{
    ASSERT_NE(status, -1) << "the program still runs after " << after;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

ProgramFixture::ProgramFixture(std::unique_ptr<Launcher> launcher,
                               std::vector<std::string> serverArgs)
    : m_launcher(std::move(launcher)),
      m_server(std::move(serverArgs), TestPassword(m_launcher->Name()))
{
    // The server's password counts as typed from the start, so TearDown checks for it even when no
    // dialog asked for it.
    m_typedSecrets.push_back(m_server.Password());
}

void ProgramFixture::SetUp()
{
    const std::string missing = m_launcher->Missing();
    // A fatal failure here keeps gtest from running the test body, though TearDown still runs.
    ASSERT_EQ(missing, "") << "FATAL: cannot start the program";
    ASSERT_TRUE(DisplayAnswers())
        << "FATAL: desktop tests drive the program on an X display, and none answers "
           "(DISPLAY is unset or dead); run them through CTest (`make test`), which starts Xvfb.";
    m_dir = MakeTempDir("veltrane-" + m_launcher->Name());
    ASSERT_FALSE(m_dir.empty());
    m_installed = m_launcher->Install(m_dir);
    ASSERT_FALSE(m_installed.executable.empty()) << "the program could not be put into " << m_dir;
    // Screenshots go under the artifacts folder, outside the test's folder, so they outlast its
    // removal.
    fs::create_directories(fs::path(VELTRANE_ARTIFACTS_DIR) / m_launcher->Name());
}

void ProgramFixture::TearDown()
{
    // What the screen showed when the test failed, for whoever reads the failure.
    if (HasFailure() && m_mainWindow != 0 && ProgramRunning())
        Screenshot("at-failure");
    // EndChild does nothing for a pid that is not positive, as after WaitForProgramExit has reaped
    // the program.
    EndChild(m_program);
    if (m_dir.empty())
        return;
    const std::string output =
        FileContents(m_dir + "/stdout.txt") + FileContents(m_dir + "/stderr.txt");
    const bool outputClean = ExpectNoSecretIn(output, m_typedSecrets, "the program's output");
    for (const std::string& shot : m_screenshots)
    {
        ExpectNoSecretIn(shot, m_typedSecrets, "the name " + shot);
        ExpectNoSecretIn(FileContents(shot), m_typedSecrets, "the bytes of " + shot);
    }
    // The output is shown on a failure only when it holds none of the secrets.
    if (HasFailure() && outputClean && !output.empty())
        std::cerr << "The program's output:\n" << output << "\n";
    // Removes the installed copy, the start-up files and the captured output.
    fs::remove_all(m_dir);
}

void ProgramFixture::StartProgram(const StartupFiles& files, const std::string& title)
{
    // Only the files given are written; an absent config or command file leaves none in the
    // folder.
    const fs::path folder = StartupFolder();
    if (files.config)
        WriteFileBytes((folder / "config.txt").string(), *files.config);
    if (files.commands)
        WriteFileBytes((folder / "commands.txt").string(), *files.commands);
    for (const auto& [name, contents] : files.others)
        WriteFileBytes((folder / name).string(), contents);
    // The working directory stays the test's, so the start-up files are found
    // only beside the executable.
    ChildOptions options;
    options.stdoutPath = m_dir + "/stdout.txt";
    options.stderrPath = m_dir + "/stderr.txt";
    m_program = SpawnChild(m_launcher->Command(m_installed.executable), options);
    ASSERT_GT(m_program, 0) << "the program did not start";
    // The first start under Wine may take far longer, hence StartPatience rather than Patience.
    m_mainWindow = WaitForWindow(m_program, title, false, 0, m_launcher->StartPatience());
    ASSERT_NE(m_mainWindow, 0u) << "no main window titled \"" << title << "\"";
    Screenshot("started");
}

void ProgramFixture::StartAndPressConnect(const StartupFiles& files, const std::string& title)
{
    // ASSERT_NO_FATAL_FAILURE stops here when the start failed, so no key goes to the desktop
    // without the program's window.
    ASSERT_NO_FATAL_FAILURE(StartProgram(files, title));
    FocusMain();
    ASSERT_TRUE(PressKey("F3"));
}

bool ProgramFixture::ProgramRunning()
{
    // A check that finds the program ended also reaps it, since WaitForChild calls waitpid.
    return m_program > 0 && !WaitForChild(m_program, 0);
}

int ProgramFixture::WaitForProgramExit(int timeoutMs)
{
    int status = -1;
    if (!WaitForChild(m_program, Within(timeoutMs), &status))
        return -1;
    // Reaped, so -1 tells TearDown there is nothing left to end.
    m_program = -1;
    return status;
}

unsigned long ProgramFixture::FocusDialog(const std::string& title, unsigned long answered)
{
    // A window may go between being found and being focused; then it is
    // looked for again.
    unsigned long dialog = 0;
    // Step 0 retries at once. Each try also passes Patience to WaitForWindow, and the deadline is
    // checked only between tries.
    const bool focused = PollUntil(
        [&]
        {
            dialog = WaitForWindow(m_program, title, true, answered, Patience());
            return dialog != 0 && FocusWindow(dialog);
        },
        Patience(), 0);
    EXPECT_TRUE(focused) << "no dialog titled \"" << title << "\" took the focus";
    return focused ? dialog : 0;
}

void ProgramFixture::EnterPassword(const std::string& password)
{
    // Recorded before anything can fail, so TearDown looks for it in the output and screenshots
    // whatever happens next.
    m_typedSecrets.push_back(password);
    ExpectListedPassword(password);
    ASSERT_NE(FocusDialog(PASSWORD_DIALOG), 0u);
    EXPECT_TRUE(TypeText(password));
    Screenshot("password-typed");
    EXPECT_TRUE(PressKey("Return"));
    WaitForMainFocus();
}

void ProgramFixture::FocusMain()
{
    // Under Wine, an X focus given before the main window is active again is taken back, so
    // activation is awaited first. If it does not come within the wait, focusing is tried anyway.
    if (m_launcher->ActivatesOwnerLate())
        WaitUntilShown([](const WindowView& view) { return view.active; });
    EXPECT_TRUE(FocusWindow(m_mainWindow)) << "the main window did not take the focus";
}

void ProgramFixture::WaitForMainFocus()
{
    FocusMain();
    EXPECT_TRUE(WaitUntilShown([](const WindowView& view) { return view.focusInside; }))
        << "no control of the main window took the focus back";
}

void ProgramFixture::PressOnMain(const std::string& keys)
{
    FocusMain();
    EXPECT_TRUE(PressKey(keys)) << keys;
}

void ProgramFixture::SendCommand(const std::string& command, const std::string& argument,
                                 const std::string& key)
{
    // Select-all first: typing then replaces whatever a field held.
    EXPECT_TRUE(ClickOn(&WindowView::commandBox) && PressKey("ctrl+a") && TypeText(command));
    // The argument field is reached by Tab from the command box. The && chain stops at the first
    // failing step, so no text goes into another control.
    EXPECT_TRUE(TabTo(&WindowView::argumentField) && PressKey("ctrl+a") && TypeText(argument));
    Screenshot("command-typed");
    EXPECT_TRUE(PressKey(key));
}

bool ProgramFixture::TabTo(ControlOf control)
{
    FocusMain();
    // Up to MAX_TAB_PRESSES presses, with a read before each and one after the last: a control
    // focused after three presses is seen on the fourth read.
    for (int presses = 0; presses <= MAX_TAB_PRESSES; ++presses)
    {
        if ((View().*control).focused)
            return true;
        if (presses < MAX_TAB_PRESSES && !PressKey("Tab"))
            return false;
    }
    return false;
}

bool ProgramFixture::ClickOn(ControlOf control, bool takesFocus)
{
    // The centre comes from one read taken before the main window is focused. Callers pass
    // takesFocus false where the click is not expected to leave the focus on the control, as for
    // the player list and the buttons in PreparesLine.
    const ViewedControl target = View().*control;
    if (!target.found)
        return false;
    FocusMain();
    return ClickOnScreen(target.Centre()) && (!takesFocus || WaitForFocusOn(control));
}

bool ProgramFixture::PickCommand(size_t index)
{
    if (!ClickOn(&WindowView::commandBox))
        return false;
    const std::vector<std::string> entries = View().commandBox.items;
    // alt+Down opens the list, which takes the activation from the main window. Home then starts
    // from the first entry, so index 2 is Home, Down, Down and Return.
    if (index >= entries.size() || !PressKey("alt+Down") ||
        !WaitUntilShown([](const WindowView& view) { return !view.active; }) || !PressKey("Home"))
        return false;
    for (size_t step = 0; step < index; ++step)
        if (!PressKey("Down"))
            return false;
    // Done when the main window is active again and the box shows the chosen entry.
    return PressKey("Return") &&
           WaitUntilShown([&](const WindowView& view)
                          { return view.active && view.commandBox.text == entries[index]; });
}

bool ProgramFixture::PickPlayer(const std::string& entry)
{
    // The entries are read before the click. The number of Down presses is the entry's position,
    // that of its first copy when it appears twice.
    const std::vector<std::string> entries = View().playerList.items;
    const auto picked = std::find(entries.begin(), entries.end(), entry);
    if (picked == entries.end() || !ClickOn(&WindowView::playerList, false) ||
        WaitForPopup(m_program) == 0 || !PressKey("Home"))
        return false;
    for (auto at = entries.begin(); at != picked; ++at)
        if (!PressKey("Down"))
            return false;
    return PressKey("Return") &&
           WaitUntilShown([&](const WindowView& view) { return view.playerList.text == entry; });
}

testing::AssertionResult ProgramFixture::PreparesLine(ControlOf button, const std::string& command,
                                                      const std::string& argument)
{
    // The button is awaited enabled, then clicked without waiting for it to take the focus, since
    // the focus is expected in the argument field.
    if (!WaitUntilShown([&](const WindowView& view) { return (view.*button).enabled; }) ||
        !ClickOn(button, false))
        return testing::AssertionFailure() << "the button could not be pressed";
    if (WaitUntilShown(
            [&](const WindowView& view)
            {
                return view.commandBox.text == command && view.argumentField.text == argument &&
                       view.argumentField.focused;
            }))
        return testing::AssertionSuccess();
    // The failure names what a fresh read shows, which may differ from the last polled read.
    const WindowView view = View();
    return testing::AssertionFailure()
           << "\"" << view.commandBox.text << "\" \"" << view.argumentField.text << "\""
           << (view.argumentField.focused ? "" : ", the argument field without the focus");
}

testing::AssertionResult ProgramFixture::ShowsServerInfo(const std::string& hostname,
                                                         const std::string& map,
                                                         const std::string& players,
                                                         const std::vector<std::string>& entries)
{
    // All four must hold in one read of the window.
    if (WaitUntilShown(
            [&](const WindowView& view)
            {
                return view.hostnameLabel.text == hostname && view.mapLabel.text == map &&
                       view.playersLabel.text == players && view.playerList.items == entries;
            }))
        return testing::AssertionSuccess();
    const WindowView view = View();
    return testing::AssertionFailure() << view.hostnameLabel.text << "\n"
                                       << view.mapLabel.text << "\n"
                                       << view.playersLabel.text << "\n"
                                       << testing::PrintToString(view.playerList.items);
}

std::optional<WindowView> ProgramFixture::ReadWindow() const
{
    // With m_readEnds set, the reader is asked for long texts by their ends only.
    return m_readEnds > 0 ? m_launcher->Reader().ReadEnds(m_program, m_mainWindow, m_readEnds)
                          : m_launcher->Reader().Read(m_program, m_mainWindow);
}

WindowView ProgramFixture::View()
{
    std::optional<WindowView> view = ReadWindow();
    // A failed read records a non-fatal failure and yields an empty view, so the caller goes on
    // with it.
    EXPECT_TRUE(view) << "the program's window could not be read";
    return view ? *view : WindowView();
}

bool ProgramFixture::WaitUntilShown(const std::function<bool(const WindowView&)>& fact,
                                    int timeoutMs)
{
    return PollUntil(
        [&]
        {
            const std::optional<WindowView> view = ReadWindow();
            // A read that fails counts as not yet shown, so a window that is still coming up is
            // simply read again.
            return view && fact(*view);
        },
        Within(timeoutMs), SHOWN_POLL_MS);
}

bool ProgramFixture::WaitForStatusLine(const std::string& text)
{
    const bool shown =
        WaitUntilShown([&](const WindowView& view) { return view.statusLine.text == text; });
    // The message reads the window once more for what the status line shows now.
    EXPECT_TRUE(shown) << "status line \"" << StatusLineText() << "\", not \"" << text << "\"";
    return shown;
}

bool ProgramFixture::WaitForSendEnabled(bool enabled)
{
    // found is required, so a view without the Send button cannot count as disabled.
    return WaitUntilShown([&](const WindowView& view)
                          { return view.sendButton.found && view.sendButton.enabled == enabled; });
}

bool ProgramFixture::WaitForAnswersContaining(const std::string& text)
{
    return WaitUntilShown([&](const WindowView& view)
                          { return view.answers.text.find(text) != std::string::npos; });
}

bool ProgramFixture::WaitForFocusOn(ControlOf control)
{
    return WaitUntilShown([&](const WindowView& view) { return (view.*control).focused; });
}

std::string ProgramFixture::StatusLineText()
{
    return View().statusLine.text;
}

std::string ProgramFixture::AnswersText()
{
    return View().answers.text;
}

std::vector<std::string> ProgramFixture::DialogLabels()
{
    const std::optional<std::vector<std::string>> labels =
        m_launcher->Reader().DialogLabels(m_program, m_mainWindow);
    EXPECT_TRUE(labels) << "the labels of the program's dialogs could not be read";
    return labels ? *labels : std::vector<std::string>();
}

bool ProgramFixture::SendEnabled()
{
    return View().sendButton.enabled;
}

void ProgramFixture::Screenshot(const std::string& step)
{
    char number[16];
    // Two digits, so the shots of a test sort in the order taken: the third is
    // Suite.Test-03-started.png.
    std::snprintf(number, sizeof number, "%02d", ++m_step);
    const fs::path path = fs::path(VELTRANE_ARTIFACTS_DIR) / m_launcher->Name() /
                          (TestName() + "-" + number + "-" + step + ".png");
    EXPECT_TRUE(SaveScreenshot(m_mainWindow, path.string())) << path;
    // Kept even when saving failed; an unreadable file then reads as empty for the secret check.
    m_screenshots.push_back(path.string());
}

bool ProgramFixture::WaitForLogLine(const std::string& line)
{
    return m_server.WaitForLogLine(line, Patience());
}

int WineProgramTest::QuitWithAltF4()
{
    // Alt is held until the program has ended. Under Wine a key taken by a
    // menu accelerator does not count as pressed with Alt, so Alt let go
    // afterwards opens the menu bar, whose loop can hold up the ending program.
    FocusMain();
    EXPECT_TRUE(PressKeyHolding("alt", "F4"));
    // The status is -1 when the program has not ended within the wait; Alt is released in either
    // case.
    const int status = WaitForProgramExit();
    EXPECT_TRUE(ReleaseKey("alt"));
    return status;
}
