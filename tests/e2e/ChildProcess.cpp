/*
 * Starts child processes with their standard input read from a pipe that is already filled and
 * closed, and their output appended to files. It waits for them only up to a deadline and ends any
 * child that outlasts its wait with SIGTERM, then SIGKILL. RunCommand chains spawn, bounded wait
 * and cleanup, and collects the tool's standard output through a temporary file. File helpers and
 * a splitter for escaped tab-separated lines serve the tests.
 */
#include "tests/e2e/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr int POLL_STEP_MS = 10;
constexpr int KILL_GRACE_MS = 1000;

void AddOutput(posix_spawn_file_actions_t& actions, int fd, const std::string& path)
{
    // O_APPEND lets stdout and stderr be pointed at one file without overwriting each other.
    const char* target = path.empty() ? "/dev/null" : path.c_str();
    posix_spawn_file_actions_addopen(&actions, fd, target, O_WRONLY | O_CREAT | O_APPEND, 0600);
}

// The input is written whole before the child reads it: a pipe holds far more
// than the few keys a test types.
int InputPipe(const std::string& input)
{
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child; dup2 onto STDIN_FILENO yields a descriptor
    // without that flag, so only the child's stdin stays open there.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const bool written =
        ::write(fds[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
    ::close(fds[1]);
    // A short write returns -1, so a child never starts with half its input.
    if (written)
        return fds[0];
    ::close(fds[0]);
    return -1;
}
} // namespace

pid_t SpawnChild(const std::vector<std::string>& args, const std::string& input,
                 const std::string& stdoutPath, const std::string& stderrPath)
{
    const int inputFd = InputPipe(input);
    if (inputFd < 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    AddOutput(actions, STDOUT_FILENO, stdoutPath);
    AddOutput(actions, STDERR_FILENO, stderrPath);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp looks argv[0] up in PATH, and the child gets the test's environment.
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(inputFd);
    return spawned == 0 ? pid : -1;
}

bool WaitForChild(pid_t pid, int timeoutMs, int* status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int result = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, polled every 10 ms.
    while (::waitpid(pid, &result, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_STEP_MS));
    }
    if (status)
        *status = result;
    return true;
}

void EndChild(pid_t pid)
{
    // A zero timeout checks once and reaps a child that has already ended.
    if (pid <= 0 || WaitForChild(pid, 0))
        return;
    ::kill(pid, SIGTERM);
    if (WaitForChild(pid, KILL_GRACE_MS))
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool RunCommand(const std::vector<std::string>& args, std::string* output, const std::string& input,
                int timeoutMs)
{
    char outputPath[] = "/tmp/veltrane-e2e-tool-XXXXXX";
    const int fd = ::mkstemp(outputPath);
    if (fd < 0)
        return false;
    ::close(fd);
    const pid_t pid = SpawnChild(args, input, outputPath, "");
    int status = -1;
    const bool ended = pid > 0 && WaitForChild(pid, timeoutMs, &status);
    // A failed spawn passes -1, on which EndChild returns at once.
    if (!ended)
        EndChild(pid);
    if (output)
        *output = FileContents(outputPath);
    ::unlink(outputPath);
    // A child killed after its timeout, or ended by a signal, counts as failure.
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FileContents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string MakeTempDir(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

std::vector<std::string> UnescapedFields(const std::string& line)
{
    // Starting with one empty field makes an empty line one empty field, and n tabs give n+1
    // fields.
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '\t')
        {
            fields.emplace_back();
            continue;
        }
        // A backslash as the last character is kept as it stands.
        if (line[i] != '\\' || i + 1 == line.size())
        {
            fields.back() += line[i];
            continue;
        }
        const char next = line[++i];
        // Backslash then 't' becomes a tab inside the field, so "a\tb" written with that escape
        // stays one field; any other escaped character, such as a second backslash, stands for
        // itself.
        fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return fields;
}
