/*
 * Start launches the test server with both ports 0, passes the password through the environment
 * and reads the server's real ports from ready lines on a pipe to its standard output. The log
 * queries reopen the --log file on every call, so they see whatever the server has written by
 * then; WaitForLogLine polls them. The LogLineFor functions build expected lines with the event
 * log's formatters, from sizes and types computed here. Stop ends and reaps the child, and the
 * destructor also deletes the log file.
 */
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <unistd.h>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/PollUntil.h"

namespace
{
constexpr int START_TIMEOUT_MS = 5000;
constexpr int STOP_GRACE_MS = 3000;
constexpr int READ_STEP_MS = 100;
constexpr int LOG_POLL_MS = 10;

// The sizes of an RCON packet without its body, and a command packet's type.
constexpr int32_t RCON_FIXED_BYTES = 10;
constexpr int32_t RCON_COMMAND_TYPE = 2;

// The ready line "<name> 127.0.0.1:<port>" gives the port, 0 for anything else.
int PortOfReadyLine(const std::string& line, const std::string& name)
{
    if (line.rfind(name + " ", 0) != 0)
        return 0;
    // atoi of the text after the last colon, so a line without a number there gives 0.
    return std::atoi(line.c_str() + line.rfind(':') + 1);
}

std::string MakeLogPath()
{
    char path[] = "/tmp/veltrane-testserver-XXXXXX.log";
    // The 4 keeps the ".log" suffix while the six X's are replaced. The file is created empty and
    // then closed, so the server opens it by path.
    const int fd = ::mkstemps(path, 4);
    if (fd >= 0)
        ::close(fd);
    return path;
}
} // namespace

TestServer::TestServer(std::vector<std::string> extraArgs, std::string password)
    : m_password(std::move(password)), m_logPath(MakeLogPath())
{
    ExpectListedPassword(m_password);
    // Stop also ends a child that started but never reported both ports.
    if (!Start(extraArgs))
    {
        ADD_FAILURE() << "veltrane-testserver (" << VELTRANE_TESTSERVER_PATH
                      << ") did not report its ports within " << START_TIMEOUT_MS << " ms";
        Stop();
    }
}

TestServer::~TestServer()
{
    Stop();
    ::unlink(m_logPath.c_str());
}

bool TestServer::Start(const std::vector<std::string>& extraArgs)
{
    std::vector<std::string> args = {
        VELTRANE_TESTSERVER_PATH, "--rcon-port", "0", "--netport-port", "0", "--log", m_logPath,
        "--exit-with-parent"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    int pipeFds[2];
    // Close-on-exec applies to both ends, so any process that execs while holding them drops them.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    ChildOptions options;
    options.stdoutFd = pipeFds[1];
    options.sharesStderr = true;
    options.environment = {"VELTRANE_TESTSERVER_PASSWORD=" + m_password};
    m_pid = SpawnChild(args, options);
    ::close(pipeFds[1]);
    // With the parent's copy of the write end already closed, read returns 0 once the child's
    // copies are gone, which ReadReadyLines takes as the server having ended.
    const bool ready = m_pid > 0 && ReadReadyLines(pipeFds[0]);
    ::close(pipeFds[0]);
    return ready;
}

bool TestServer::ReadReadyLines(int fd)
{
    std::string output;
    bool ended = false;
    const auto portsKnown = [&]
    {
        pollfd watched = {fd, POLLIN, 0};
        // Each call blocks in poll for up to 100 ms, which paces the loop, since PollUntil is
        // given a step of 0. A poll error counts as the server ending.
        if (ended || ::poll(&watched, 1, READ_STEP_MS) < 0)
            return ended = true;
        char buffer[256];
        // Any event, hangup included, leads to a read. With no event, count is -1, which neither
        // ends the wait nor adds output.
        const ssize_t count = (watched.revents != 0) ? ::read(fd, buffer, sizeof buffer) : -1;
        // The server exited before it was ready.
        ended = count == 0;
        if (count > 0)
            output.append(buffer, static_cast<size_t>(count));
        size_t end;
        // Only complete lines are parsed; a partial line stays in `output` until its line feed
        // arrives.
        while ((end = output.find('\n')) != std::string::npos)
        {
            const std::string line = output.substr(0, end);
            output.erase(0, end + 1);
            // The first nonzero port found for each name is kept; later lines cannot replace it.
            m_rconPort = m_rconPort != 0 ? m_rconPort : PortOfReadyLine(line, "rcon");
            m_netportPort = m_netportPort != 0 ? m_netportPort : PortOfReadyLine(line, "netport");
        }
        return ended || (m_rconPort != 0 && m_netportPort != 0);
    };
    // A timeout makes PollUntil false. An exit makes the predicate true, but `!ended` still
    // reports failure.
    return PollUntil(portsKnown, START_TIMEOUT_MS, 0) && !ended;
}

void TestServer::Stop()
{
    EndChild(m_pid, STOP_GRACE_MS);
    m_pid = -1;
}

std::vector<std::string> TestServer::LogLines() const
{
    std::vector<std::string> lines;
    // Read from the start each time; an unopenable file gives no lines.
    std::ifstream file(m_logPath);
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

bool TestServer::HasLogLine(const std::string& prefix) const
{
    return CountLogLines(prefix) > 0;
}

int TestServer::CountLogLines(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& line : LogLines())
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

int TestServer::CountRConCommands() const
{
    const std::string commandType = " type=2 ";
    int count = 0;
    for (const std::string& line : LogLines())
        count += line.rfind(LOG_RCON_PACKET, 0) == 0 && line.find(commandType) != std::string::npos;
    return count;
}

bool TestServer::WaitForLogLine(const std::string& prefix, int timeoutMs) const
{
    return PollUntil([&] { return HasLogLine(prefix); }, timeoutMs, LOG_POLL_MS);
}

std::string LogLineForRConAuth(int32_t id, const std::string& password, bool passwordMatches)
{
    // An 8-byte password gives a size of 18.
    return RConAuthLogLine(id, static_cast<int32_t>(password.size()) + RCON_FIXED_BYTES,
                           passwordMatches);
}

std::string LogLineForRConCommand(int32_t id, const std::string& command)
{
    // "status" gives a size of 6 + 10 = 16.
    return RConPacketLogFields(id, RCON_COMMAND_TYPE,
                               static_cast<int32_t>(command.size()) + RCON_FIXED_BYTES, command);
}

std::string LogLineForNetportCommand(const std::string& command, const std::string& argument)
{
    // The argument follows the command with nothing in between. The NUL is appended as a char, so
    // the string really holds it; a "\0" literal would add nothing.
    return NetportLineLogLine("\n" + command + argument + "\n" + '\0');
}
