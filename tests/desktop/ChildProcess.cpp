/*
 * Runs the test's child processes with posix_spawnp and bounded waits. SpawnChild hands a child a
 * pipe that already holds its whole input, its outputs as files opened for appending or as a given
 * descriptor, and our environment with changes. WaitForChild polls waitpid, EndChild escalates
 * from SIGTERM to SIGKILL and reaps, and RunCommand joins these with a temporary file that
 * collects a tool's output.
 */
#include "tests/desktop/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/desktop/Files.h"
#include "tests/desktop/PollUntil.h"

extern char** environ;

namespace
{
constexpr int WAIT_STEP_MS = 10;

void AddOutput(posix_spawn_file_actions_t& actions, int fd, const std::string& path)
{
    const char* target = path.empty() ? "/dev/null" : path.c_str();
    posix_spawn_file_actions_addopen(&actions, fd, target, O_WRONLY | O_CREAT | O_APPEND, 0600);
}

// The input is written whole before the child reads it: a pipe holds far more
// than the few keys a test types.
int InputPipe(const std::string& input)
{
    int fds[2];
    // The write end is closed before the child starts, so the child reads the input and then end
    // of file, at once for empty input. O_CLOEXEC keeps both ends out of the child except as its
    // duplicated standard input.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const bool written =
        ::write(fds[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
    ::close(fds[1]);
    if (written)
        return fds[0];
    ::close(fds[0]);
    return -1;
}

std::string NameOf(const std::string& entry)
{
    return entry.substr(0, entry.find('='));
}

// Ours, with each of `changes` added or put in place of the entry of its name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes)
{
    std::vector<std::string> entries;
    // Entries are compared by name up to the first '=', and changes go after the kept entries:
    // HOME=/x drops HOME=/root and comes last.
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        bool replaced = false;
        for (const std::string& change : changes)
            replaced = replaced || NameOf(change) == NameOf(*entry);
        if (!replaced)
            entries.push_back(*entry);
    }
    entries.insert(entries.end(), changes.begin(), changes.end());
    return entries;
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

pid_t SpawnChild(const std::vector<std::string>& args, const ChildOptions& options)
{
    const int inputFd = InputPipe(options.input);
    if (inputFd < 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    if (options.stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.stdoutFd, STDOUT_FILENO);
    else
        AddOutput(actions, STDOUT_FILENO, options.stdoutPath);
    if (!options.sharesStderr)
        AddOutput(actions, STDERR_FILENO, options.stderrPath);
    std::vector<std::string> argv = args;
    std::vector<std::string> environment = EnvironmentWith(options.environment);
    pid_t pid = -1;
    // The pointer vectors are temporaries that live until the call returns, and posix_spawnp
    // returns 0 or an error number.
    const int spawned = ::posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr,
                                       PointersTo(argv).data(), PointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(inputFd);
    return spawned == 0 ? pid : -1;
}

bool WaitForChild(pid_t pid, int timeoutMs, int* status)
{
    int result = 0;
    // WNOHANG makes waitpid return 0 while the child runs, so any other result ends the poll; a
    // timeout of 0 checks once.
    if (!PollUntil([&] { return ::waitpid(pid, &result, WNOHANG) != 0; }, timeoutMs, WAIT_STEP_MS))
        return false;
    if (status)
        *status = result;
    return true;
}

void EndChild(pid_t pid, int graceMs)
{
    // The first check reaps a child that has already ended, and the -1 of a failed spawn is
    // ignored.
    if (pid <= 0 || WaitForChild(pid, 0))
        return;
    ::kill(pid, SIGTERM);
    if (WaitForChild(pid, graceMs))
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool RunCommand(const std::vector<std::string>& args, std::string* output, const std::string& input,
                int timeoutMs)
{
    char outputPath[] = "/tmp/veltrane-tool-XXXXXX";
    const int fd = ::mkstemp(outputPath);
    if (fd < 0)
        return false;
    ::close(fd);
    ChildOptions options;
    options.input = input;
    options.stdoutPath = outputPath;
    const pid_t pid = SpawnChild(args, options);
    int status = -1;
    const bool ended = pid > 0 && WaitForChild(pid, timeoutMs, &status);
    if (!ended)
        EndChild(pid);
    if (output)
        *output = FileContents(outputPath);
    ::unlink(outputPath);
    // A tool that timed out is killed, yet what it wrote is still returned before the file is
    // removed.
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
