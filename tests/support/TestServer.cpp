#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr int START_TIMEOUT_MS = 5000;
constexpr int STOP_TIMEOUT_MS = 3000;
constexpr int POLL_STEP_MS = 10;

// The sizes of an RCON packet without its body, and a command packet's type.
constexpr int32_t RCON_FIXED_BYTES = 10;
constexpr int32_t RCON_COMMAND_TYPE = 2;

using Clock = std::chrono::steady_clock;

bool PassedDeadline(Clock::time_point deadline)
{
    return Clock::now() >= deadline;
}

// The ready line "<name> 127.0.0.1:<port>" gives the port, 0 for anything else.
int PortOfReadyLine(const std::string& line, const std::string& name)
{
    if (line.rfind(name + " ", 0) != 0)
        return 0;
    return std::atoi(line.c_str() + line.rfind(':') + 1);
}

std::string MakeLogPath()
{
    char path[] = "/tmp/veltrane-testserver-XXXXXX.log";
    const int fd = ::mkstemps(path, 4);
    if (fd >= 0)
        ::close(fd);
    return path;
}

// The environment of the child: ours, with the password added.
std::vector<std::string> ChildEnvironment(const std::string& password)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string(*entry).rfind("VELTRANE_TESTSERVER_PASSWORD=", 0) != 0)
            variables.push_back(*entry);
    variables.push_back("VELTRANE_TESTSERVER_PASSWORD=" + password);
    return variables;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

TestServer::TestServer(std::vector<std::string> extraArgs, std::string password)
    : m_password(std::move(password)), m_logPath(MakeLogPath())
{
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
    std::vector<std::string> environment = ChildEnvironment(m_password);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    const int spawned = ::posix_spawn(&m_pid, args[0].c_str(), &actions, nullptr,
                                      PointersTo(args).data(), PointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0)
        m_pid = -1;
    const bool ready = spawned == 0 && ReadReadyLines(pipeFds[0]);
    ::close(pipeFds[0]);
    return ready;
}

bool TestServer::ReadReadyLines(int fd)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
    std::string output;
    while (m_rconPort == 0 || m_netportPort == 0)
    {
        pollfd watched = {fd, POLLIN, 0};
        if (PassedDeadline(deadline) || ::poll(&watched, 1, POLL_STEP_MS * 10) < 0)
            return false;
        char buffer[256];
        const ssize_t count = (watched.revents != 0) ? ::read(fd, buffer, sizeof buffer) : -1;
        if (count == 0)
            return false; // the server exited before it was ready
        if (count > 0)
            output.append(buffer, static_cast<size_t>(count));
        size_t end;
        while ((end = output.find('\n')) != std::string::npos)
        {
            const std::string line = output.substr(0, end);
            output.erase(0, end + 1);
            m_rconPort = m_rconPort != 0 ? m_rconPort : PortOfReadyLine(line, "rcon");
            m_netportPort = m_netportPort != 0 ? m_netportPort : PortOfReadyLine(line, "netport");
        }
    }
    return true;
}

void TestServer::Stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::milliseconds(STOP_TIMEOUT_MS);
    while (::waitpid(m_pid, nullptr, WNOHANG) == 0)
    {
        if (PassedDeadline(deadline))
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_STEP_MS));
    }
    m_pid = -1;
}

std::vector<std::string> TestServer::LogLines() const
{
    std::vector<std::string> lines;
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

bool TestServer::WaitForLogLine(const std::string& prefix, int timeoutMs) const
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!HasLogLine(prefix))
    {
        if (PassedDeadline(deadline))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_STEP_MS));
    }
    return true;
}

std::string LogLineForRConAuth(int32_t id, const std::string& password, bool passwordMatches)
{
    return RConAuthLogLine(id, static_cast<int32_t>(password.size()) + RCON_FIXED_BYTES,
                           passwordMatches);
}

std::string LogLineForRConCommand(int32_t id, const std::string& command)
{
    return RConPacketLogFields(id, RCON_COMMAND_TYPE,
                               static_cast<int32_t>(command.size()) + RCON_FIXED_BYTES, command);
}

std::string LogLineForNetportCommand(const std::string& command, const std::string& argument)
{
    return NetportLineLogLine("\n" + command + argument + "\n" + '\0');
}
