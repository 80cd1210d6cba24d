// The password typed at Connect goes to the server and nowhere else: not to
// stdout or stderr (of this process or the substitute server), not to the
// toolkit's log, not into any file the test run leaves behind.
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/desktop/TestPasswords.h"
#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"

namespace
{
std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Sends stdout and stderr to a temporary file until destroyed.
class CapturedOutput
{
public:
    CapturedOutput()
    {
        char path[] = "/tmp/veltrane-leak-XXXXXX";
        m_fd = mkstemp(path);
        m_path = path;
        std::fflush(nullptr);
        m_savedOut = dup(STDOUT_FILENO);
        m_savedErr = dup(STDERR_FILENO);
        dup2(m_fd, STDOUT_FILENO);
        dup2(m_fd, STDERR_FILENO);
    }
    // Restores the streams and returns what was written meanwhile.
    std::string Finish()
    {
        std::fflush(nullptr);
        dup2(m_savedOut, STDOUT_FILENO);
        dup2(m_savedErr, STDERR_FILENO);
        close(m_savedOut);
        close(m_savedErr);
        close(m_fd);
        const std::string text = ReadWhole(m_path);
        unlink(m_path.c_str());
        return text;
    }

private:
    int m_fd, m_savedOut, m_savedErr;
    std::string m_path;
};

// Every file under `dir` whose name or contents hold `needle`.
std::vector<wxString> FilesHolding(const wxString& dir, const std::string& needle)
{
    wxArrayString files;
    if (wxFileName::DirExists(dir))
        wxDir::GetAllFiles(dir, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<wxString> holding;
    for (const wxString& file : files)
        if (file.Contains(needle) ||
            ReadWhole(file.utf8_string()).find(needle) != std::string::npos)
            holding.push_back(file);
    return holding;
}
} // namespace

TEST_F(ControllerTest, PasswordLeaksNowhere)
{
    std::ostringstream logStream;
    wxLog* const previousLog = wxLog::SetActiveTarget(new wxLogStream(&logStream));
    wxLog::SetVerbose(true);
    CapturedOutput output;

    const std::string typed = TestPassword("leak");
    const std::string other = TestPassword("other");
    const wxString password = wxString::FromUTF8(typed);
    struct
    {
        std::vector<std::string> serverArgs = {};
        bool rcon;
        std::string serverPassword;
    } attempts[] = {
        // accepted
        {.rcon = true, .serverPassword = typed},
        // wrong password
        {.rcon = true, .serverPassword = other},
        // refused whatever it is
        {.serverArgs = {"--auth", "refuse"}, .rcon = true, .serverPassword = other},
        // netport login
        {.rcon = false, .serverPassword = typed},
        // netport "Bad password."
        {.rcon = false, .serverPassword = other},
        // netport refusal, then closed
        {.serverArgs = {"--ban", "127.0.0.1"}, .rcon = false, .serverPassword = other},
    };
    std::vector<std::string> serverLogs;
    std::vector<wxWindowID> frames;
    for (const auto& attempt : attempts)
    {
        TestServer server(attempt.serverArgs, attempt.serverPassword);
        ScriptedDialogs dialogs;
        FrameProbe* frame =
            ExtraFrame(dialogs, ConfigText(attempt.rcon ? server.RConPort() : server.NetportPort(),
                                           attempt.rcon ? "rcon" : "netport"));
        frames.push_back(frame->GetId());
        dialogs.AnswerPassword(password);
        frame->Connect();
        frame->Send();
        frame->Disconnect();
        // Once the server has seen the connection closed, it has logged all
        // the client sent.
        const char* closed = attempt.rcon ? LOG_RCON_CLOSED : LOG_NETPORT_CLOSED;
        EXPECT_TRUE(PumpUntil([&] { return server.HasLogLine(closed); }));
        frame->Destroy();
        for (const std::string& line : server.LogLines())
            serverLogs.push_back(line);
    }
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            return std::all_of(frames.begin(), frames.end(),
                               [](wxWindowID id) { return !wxWindow::FindWindowById(id); });
        }));
    wxLog::FlushActive();
    const std::string written = output.Finish();
    wxLog::SetVerbose(false);
    delete wxLog::SetActiveTarget(previousLog);

    // The attempts did reach the servers, so the searches below had something to miss.
    EXPECT_FALSE(serverLogs.empty());
    const std::string& needle = typed;
    EXPECT_EQ(written.find(needle), std::string::npos) << written;
    EXPECT_EQ(logStream.str().find(needle), std::string::npos) << logStream.str();
    for (const std::string& line : serverLogs)
        EXPECT_EQ(line.find(needle), std::string::npos) << line;
    EXPECT_TRUE(FilesHolding(VELTRANE_ARTIFACTS_DIR, needle).empty());
}
