// The program as the Debian package installs it, started as the menu entry
// starts it: through the /usr/bin link. The package is unpacked into a
// temporary root whose start-up file links lead into that root's /etc instead
// of the machine's.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/Files.h"
#include "tests/desktop/ProgramFixture.h"

namespace
{
namespace fs = std::filesystem;

constexpr int UNPACK_TIMEOUT_MS = 60000;

// The program of this build as the package installs it: unpacked into a root
// of its own, the links in its directory pointed from the machine's /etc into
// the same place under that root, where the test writes the start-up files.
class PackageLauncher : public NativeLauncher
{
public:
    std::string Name() const override { return "package"; }
    std::string Missing() override
    {
        return fs::exists(VELTRANE_PACKAGE_FILE) ? "" : "no package " VELTRANE_PACKAGE_FILE;
    }
    Installed Install(const std::string& folder) override
    {
        const fs::path root = fs::path(folder) / "root";
        if (!RunCommand({"dpkg-deb", "-x", VELTRANE_PACKAGE_FILE, root.string()}, nullptr, "",
                        UNPACK_TIMEOUT_MS))
        {
            ADD_FAILURE() << "cannot unpack " << VELTRANE_PACKAGE_FILE;
            return {};
        }
        for (const char* name : {"config.txt", "commands.txt"})
        {
            const fs::path link = root / "usr/lib/veltrane" / name;
            const fs::path target = fs::read_symlink(link);
            EXPECT_EQ(target, fs::path("/etc/veltrane") / name);
            fs::remove(link);
            fs::create_symlink(root / target.relative_path(), link);
        }
        return {(root / "usr/bin/veltrane").string(), (root / "etc/veltrane").string()};
    }
};

class InstalledProgramTest : public ProgramFixture
{
protected:
    InstalledProgramTest() : ProgramFixture(std::make_unique<PackageLauncher>()) {}

    // Beside the /usr/bin link, a config.txt that a program looking there
    // would read: netport mode at the netport port.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        const fs::path command = fs::path(StartupFolder()) / "../../usr/bin/veltrane";
        ASSERT_TRUE(fs::is_symlink(command));
        WriteFileBytes((command.parent_path() / "config.txt").string(),
                       ConfigText(m_server.NetportPort(), "netport"));
    }
};
} // namespace

TEST_F(InstalledProgramTest, StartedThroughBinLinkReadsConfigBesideExecutableAndConnects)
{
    // The title says rcon mode only when /etc's config.txt was read.
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect({ConfigText(m_server.RConPort(), "rcon")}, MAIN_TITLE_RCON));
    EnterPassword(m_server.Password());

    ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)))
        << "the program did not authenticate at the configured RCON port";
    EXPECT_EQ(m_server.CountLogLines(LOG_RCON_AUTH), 1);
    EXPECT_FALSE(m_server.HasLogLine(LOG_NETPORT_ACCEPT));
}

// As installed, before the admin creates /etc/veltrane/config.txt: the link
// beside the executable leads nowhere, and Connect asks for the server.
TEST_F(InstalledProgramTest, WithoutConfigInEtcConnectAsksForTheServer)
{
    ASSERT_FALSE(fs::exists(fs::path(StartupFolder()) / "config.txt"));

    ASSERT_NO_FATAL_FAILURE(StartAndPressConnect({}, MAIN_TITLE));
    EXPECT_NE(FocusDialog(MODE_DIALOG), 0u) << "Connect did not ask for the mode";
    EXPECT_FALSE(m_server.HasLogLine(LOG_NETPORT_ACCEPT));
}
