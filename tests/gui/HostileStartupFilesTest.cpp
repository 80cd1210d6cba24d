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

#include "tests/desktop/TestPasswords.h"
#include "tests/gui/ControllerFixture.h"
#include "tests/support/TestTables.h"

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

// Random bytes, NULs and invalid UTF-8 included, in `lines` lines of 63 bytes
// and a line feed, with no other line end among them.
std::string GarbageLines(size_t lines, unsigned seed)
{
    std::string text = Garbage(lines * 64, seed);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (i % 64 == 63)
            text[i] = '\n';
        else if (text[i] == '\n' || text[i] == '\r')
            text[i] = 'x';
    }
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
    size_t entries = 0;               // in the command box
    const char* firstEntry = nullptr; // null: not checked
};

void PrintTo(const HostileFiles& files, std::ostream* out)
{
    *out << files.name;
}

const HostileFiles HOSTILE_FILES[] = {
    {.name = "BinaryGarbage",
     .layConfig = [](const StartupFolder& folder) { folder.Write("config.txt", Garbage(4096, 1)); },
     .commands = [] { return GarbageLines(64, 2); },
     .configLoaded = true,
     .entries = 64},
    // 5.8 million lines: the command box takes the first thousand.
    {.name = "FiftyMiBCommands",
     .layConfig = [](const StartupFolder&) {},
     .commands = [] { return ManyCommandLines(50 * MIB); },
     .configLoaded = false,
     .entries = 1000,
     .firstEntry = "cmd0 "},
    {.name = "HostLine10000",
     .layConfig = [](const StartupFolder& folder)
     { folder.Write("config.txt", ConfigText(std::string(10000, 'h'), 27015, "rcon")); },
     .commands = nullptr,
     .configLoaded = true},
    {.name = "ConfigIsDirectory",
     .layConfig = [](const StartupFolder& folder)
     { mkdir(Path(folder, "config.txt").c_str(), 0700); },
     .commands = nullptr,
     .configLoaded = false},
    // Opening a FIFO without a writer would block the window for good.
    {.name = "ConfigIsFifo",
     .layConfig = [](const StartupFolder& folder)
     { mkfifo(Path(folder, "config.txt").c_str(), 0600); },
     .commands = nullptr,
     .configLoaded = false},
    // A regular file by its type whose every read fails (EIO at offset 0).
    {.name = "ConfigUnreadable",
     .layConfig = [](const StartupFolder& folder)
     { symlink("/proc/self/mem", Path(folder, "config.txt").c_str()); },
     .commands = nullptr,
     .configLoaded = false},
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
    c.layConfig(m_folder);
    if (c.commands)
        m_folder.Write("commands.txt", c.commands());
    FifoUnblocker unblocker(Path(m_folder, "config.txt"));
    FrameProbe& frame = MakeFrame();

    ASSERT_EQ(frame.m_commandCombo->GetCount(), c.entries);
    if (c.firstEntry)
    {
        EXPECT_EQ(frame.m_commandCombo->GetString(0), c.firstEntry);
    }
    if (!c.configLoaded)
    {
        // Without config.txt Connect asks first; the mode question is cancelled here.
        EXPECT_EQ(frame.GetTitle(), "Veltrane");
        m_dialogs.CancelMode();
        frame.Connect();
        ASSERT_EQ(m_dialogs.asked.size(), 1u);
        EXPECT_EQ(m_dialogs.asked[0].kind, "mode");
        frame.Disconnect();
        EXPECT_EQ(frame.Status(), "Disconnected.");
        return;
    }
    // Loaded, but the host is unusable: the connect fails, asking no more than
    // the password.
    m_dialogs.AnswerPassword(TestPassword("wrong"));
    frame.Connect();
    EXPECT_EQ(frame.Status(), "Unable to connect.");
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
    for (const ScriptedDialogs::Question& question : m_dialogs.asked)
        EXPECT_EQ(question.kind, "password");
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileStartupFilesTest, testing::ValuesIn(HOSTILE_FILES),
                         CaseName);
