// The program as the Debian package installs it, started as the menu entry
// starts it: through the /usr/bin link. The package is unpacked into a
// temporary root whose start-up file links lead into that root's /etc instead
// of the machine's.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/XDesktop.h"
#include "tests/support/TestServer.h"

namespace
{
namespace fs = std::filesystem;

constexpr int UNPACK_TIMEOUT_MS = 60000;
constexpr int WAIT_MS = 10000;

class InstalledProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DisplayAnswers()) << "FATAL: no X display answers; run through `make test`";
        char path[] = "/tmp/veltrane-package-XXXXXX";
        ASSERT_NE(::mkdtemp(path), nullptr);
        m_dir = path;
        m_root = m_dir / "root";
        ASSERT_TRUE(RunCommand({"dpkg-deb", "-x", VELTRANE_PACKAGE_FILE, m_root.string()}, nullptr,
                               "", UNPACK_TIMEOUT_MS))
            << "cannot unpack " << VELTRANE_PACKAGE_FILE;
    }

    void TearDown() override
    {
        EndChild(m_program);
        if (m_dir.empty())
            return;
        const std::string output =
            FileContents(m_dir / "stdout.txt") + FileContents(m_dir / "stderr.txt");
        EXPECT_EQ(output.find(m_server.Password()), std::string::npos)
            << "the password in the program's output";
        fs::remove_all(m_dir);
    }

    // The links in the program's directory, pointed from the machine's /etc
    // into the same place under the temporary root, and beside the /usr/bin
    // link a config.txt that a program looking there would read: netport mode
    // at the netport port.
    void RedirectIntoRoot()
    {
        for (const char* name : {"config.txt", "commands.txt"})
        {
            const fs::path link = m_root / "usr/lib/veltrane" / name;
            const fs::path target = fs::read_symlink(link);
            ASSERT_EQ(target, fs::path("/etc/veltrane") / name);
            fs::remove(link);
            fs::create_symlink(m_root / target.relative_path(), link);
        }
        WriteFileBytes((m_root / "usr/bin/config.txt").string(),
                       "127.0.0.1\n" + std::to_string(m_server.NetportPort()) + "\nnetport\n");
    }

    // Starts the program as the menu entry does and waits for its main window
    // with `title`, then presses F3 (Connect) there.
    void StartThroughBinLinkAndConnect(const std::string& title)
    {
        const fs::path command = m_root / "usr/bin/veltrane";
        ASSERT_TRUE(fs::is_symlink(command));
        m_program = SpawnChild({command.string()}, "", (m_dir / "stdout.txt").string(),
                               (m_dir / "stderr.txt").string());
        ASSERT_GT(m_program, 0);
        const unsigned long window = WaitForWindow(m_program, title);
        ASSERT_NE(window, 0u) << "no main window titled \"" << title << "\"";
        ASSERT_TRUE(FocusWindow(window));
        ASSERT_TRUE(PressKey("F3"));
    }

    // Whether a dialog with `title` appeared and took the focus; it may go
    // between being found and being focused.
    bool FocusDialog(const std::string& title)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
        while (std::chrono::steady_clock::now() < deadline)
        {
            const unsigned long dialog = WaitForWindow(m_program, title, true, 0, WAIT_MS);
            if (dialog != 0 && FocusWindow(dialog))
                return true;
        }
        return false;
    }

    TestServer m_server;
    fs::path m_dir;
    fs::path m_root;
    pid_t m_program = -1;
};

TEST_F(InstalledProgramTest, StartedThroughBinLinkReadsConfigBesideExecutableAndConnects)
{
    ASSERT_NO_FATAL_FAILURE(RedirectIntoRoot());
    WriteFileBytes((m_root / "etc/veltrane/config.txt").string(),
                   "127.0.0.1\n" + std::to_string(m_server.RConPort()) + "\nrcon\n");

    // The title says rcon mode only when /etc's config.txt was read.
    ASSERT_NO_FATAL_FAILURE(StartThroughBinLinkAndConnect("Veltrane (rcon Mode)"));
    ASSERT_TRUE(FocusDialog("")) << "no password dialog took the focus"; // it has no title
    ASSERT_TRUE(TypeText(m_server.Password()));
    ASSERT_TRUE(PressKey("Return"));

    ASSERT_TRUE(m_server.WaitForLogLine("rcon-auth ", WAIT_MS))
        << "the program did not authenticate at the configured RCON port";
    EXPECT_EQ(m_server.CountLogLines("rcon-auth "), 1);
    for (const std::string& line : m_server.LogLines())
    {
        if (line.rfind("rcon-auth ", 0) == 0)
        {
            EXPECT_NE(line.find("password=match"), std::string::npos) << line;
        }
    }
    EXPECT_FALSE(m_server.HasLogLine("netport-accept"));
}

// As installed, before the admin creates /etc/veltrane/config.txt: the link
// beside the executable leads nowhere, and Connect asks for the server.
TEST_F(InstalledProgramTest, WithoutConfigInEtcConnectAsksForTheServer)
{
    ASSERT_NO_FATAL_FAILURE(RedirectIntoRoot());
    ASSERT_FALSE(fs::exists(m_root / "etc/veltrane/config.txt"));

    ASSERT_NO_FATAL_FAILURE(StartThroughBinLinkAndConnect("Veltrane"));
    EXPECT_TRUE(FocusDialog("No config file")) << "Connect did not ask for the mode";
    EXPECT_FALSE(m_server.HasLogLine("netport-accept"));
}
} // namespace
