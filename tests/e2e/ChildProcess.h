#pragma once
// Child processes of an end-to-end test: the program itself and the X tools
// that drive it. Every wait is bounded, and a child that outlives its wait is
// killed, so no test can hang on one.

#include <string>
#include <sys/types.h>
#include <vector>

// Starts args[0] (looked up in PATH) with `input` on its standard input and its
// standard output and error appended to the given files; an empty path means
// /dev/null. Returns the process id, or -1.
pid_t SpawnChild(const std::vector<std::string>& args, const std::string& input,
                 const std::string& stdoutPath, const std::string& stderrPath);

// Waits up to `timeoutMs` for `pid` to end; true with its wait status in `status`.
bool WaitForChild(pid_t pid, int timeoutMs, int* status = nullptr);

// Ends `pid` if it still runs (SIGTERM, then SIGKILL after a second) and reaps it.
void EndChild(pid_t pid);

// Runs a tool to its end within `timeoutMs`, `input` on its standard input;
// true when it exited with status 0. Its standard output goes to `output`.
bool RunCommand(const std::vector<std::string>& args, std::string* output = nullptr,
                const std::string& input = std::string(), int timeoutMs = 10000);

// The whole contents of a file; empty when it cannot be read.
std::string FileContents(const std::string& path);

// Writes `bytes` to `path` as they are, replacing what it held.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// A new private folder under /tmp whose name begins with `prefix`; empty when
// none could be made.
std::string MakeTempDir(const std::string& prefix);

// One line of a helper tool's listing: its tab-separated fields, with the
// escapes of backslash, tab, carriage return and line feed undone.
std::vector<std::string> UnescapedFields(const std::string& line);
