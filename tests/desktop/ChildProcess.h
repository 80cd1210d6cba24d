#pragma once
// Child processes of a test: the program, the substitute server and the tools
// that drive the desktop. Every wait is bounded, and a child that outlives its
// wait is ended, so no test can hang on one.

#include <string>
#include <sys/types.h>
#include <vector>

struct ChildOptions
{
    std::string input;      // written whole to its standard input before it starts reading
    std::string stdoutPath; // appended to; empty: /dev/null
    std::string stderrPath;
    bool sharesStderr = false; // instead of stderrPath: it writes to our standard error
    int stdoutFd = -1;         // instead of stdoutPath: a descriptor of ours, a pipe's end
    // NAME=value entries added to this process's environment, or replacing
    // its entries of the same name. A secret passed this way shows in no
    // process listing.
    std::vector<std::string> environment;
};

// Starts args[0] (looked up in PATH unless it holds a slash). Returns the
// process id, or -1.
pid_t SpawnChild(const std::vector<std::string>& args, const ChildOptions& options = {});

// Waits up to `timeoutMs` for `pid` to end; true with its wait status in `status`.
bool WaitForChild(pid_t pid, int timeoutMs, int* status = nullptr);

// Ends `pid` if it still runs (SIGTERM, then SIGKILL after `graceMs`) and reaps it.
void EndChild(pid_t pid, int graceMs = 1000);

// Runs a tool to its end within `timeoutMs`, `input` on its standard input;
// true when it exited with status 0. Its standard output goes to `output`.
bool RunCommand(const std::vector<std::string>& args, std::string* output = nullptr,
                const std::string& input = std::string(), int timeoutMs = 10000);
