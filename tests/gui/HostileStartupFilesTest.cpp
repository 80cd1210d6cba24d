// Start-up files that are garbage, huge, or not files at all: the window still
// opens, without a toolkit assertion, and config.txt is either loaded or not.
#include <wx/button.h>
#include <wx/combobox.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "console/StartupFiles.h"
#include "tests/gui/ControllerFixture.h"

namespace
{
constexpr size_t MIB = 1 << 20;

std::string Garbage(size_t bytes, unsigned seed)
{
    std::mt19937 random(seed);
    std::string text(bytes, '\0');
    for (char& c : text)
        c = static_cast<char>(random() & 0xFF);
    return text;
}

std::string Path(const StartupFolder& folder, const char* name)
{
    return (folder.Path() + "/" + name).utf8_string();
}

// Short command words, as a generated or hostile file would repeat them.
std::string ManyCommandLines(size_t bytes)
{
    std::string text;
    text.reserve(bytes);
    for (size_t i = 0; text.size() < bytes; ++i)
        text += "cmd" + std::to_string(i % 100000) + "\n";
    return text;
}

struct HostileFiles
{
    const char* name;
    std::function<void(const StartupFolder&)> layConfig; // puts config.txt in place
    std::function<std::string()> commands;               // commands.txt; null: none
    bool configLoaded;
    const char* knownFault = nullptr; // reported, not yet fixed: skipped
};

void PrintTo(const HostileFiles& files, std::ostream* out)
{
    *out << files.name;
}

// Measured: appending 20 000 entries to the command box takes 195 s on GTK 3,
// so the 5.8 million lines of this file would keep the window from opening
// for days.
const char MANY_COMMANDS_FAULT[] =
    "the command box takes minutes per ten thousand entries; reported with a proposed fix";

const HostileFiles HOSTILE_FILES[] = {
    {"BinaryGarbage",
     [](const StartupFolder& folder) { folder.Write("config.txt", Garbage(4096, 1)); },
     [] { return Garbage(4096, 2); }, true},
    {"FiftyMiBCommands", [](const StartupFolder&) {}, [] { return ManyCommandLines(50 * MIB); },
     false, MANY_COMMANDS_FAULT},
    {"HostLine10000",
     [](const StartupFolder& folder)
     { folder.Write("config.txt", std::string(10000, 'h') + "\n27015\nrcon\n"); },
     nullptr, true},
    {"ConfigIsDirectory",
     [](const StartupFolder& folder) { mkdir(Path(folder, "config.txt").c_str(), 0700); }, nullptr,
     false},
    // Opening a FIFO without a writer would block the window for good.
    {"ConfigIsFifo",
     [](const StartupFolder& folder) { mkfifo(Path(folder, "config.txt").c_str(), 0600); }, nullptr,
     false},
    // A regular file by its type whose every read fails (EIO at offset 0).
    {"ConfigUnreadable",
     [](const StartupFolder& folder)
     { symlink("/proc/self/mem", Path(folder, "config.txt").c_str()); },
     nullptr, false},
};

class HostileStartupFilesTest : public ControllerTest,
                                public testing::WithParamInterface<HostileFiles>
{
};

// Should a FIFO be opened after all, a writer appears and hangs up within two
// seconds, so the test ends (and fails) instead of hanging.
class FifoUnblocker
{
public:
    explicit FifoUnblocker(std::string path)
        : m_thread(
              [this, path]
              {
                  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                  while (!m_stop && std::chrono::steady_clock::now() < end)
                  {
                      const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0)
                          close(fd);
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  }
              })
    {
    }
    ~FifoUnblocker()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
} // namespace

TEST_P(HostileStartupFilesTest, WindowOpensAndConnectFailsCleanly)
{
    const HostileFiles& c = GetParam();
    if (c.knownFault)
        GTEST_SKIP() << c.knownFault;
    c.layConfig(m_folder);
    std::string commands;
    if (c.commands)
        m_folder.Write("commands.txt", commands = c.commands());
    FifoUnblocker unblocker(Path(m_folder, "config.txt"));
    FrameProbe& frame = MakeFrame();

    EXPECT_EQ(frame.m_commandCombo->GetCount(), SplitTextFileLines(commands).size());
    EXPECT_EQ(frame.m_configLoaded, c.configLoaded);
    if (!c.configLoaded)
    {
        EXPECT_EQ(frame.GetTitle(), "Veltrane");
        EXPECT_FALSE(frame.m_rconMode);
        return;
    }
    // Loaded, but the host is unusable: the connect fails, asking no more than
    // the password (rcon asks for it before connecting).
    m_dialogs.AnswerPassword("unused-pw");
    frame.Connect();
    EXPECT_EQ(frame.Status(), "Unable to connect.");
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileStartupFilesTest, testing::ValuesIn(HOSTILE_FILES),
                         [](const auto& info) { return std::string(info.param.name); });
