#pragma once
// The substitute game server as a child process of a test: started on free
// loopback ports with its own log file, stopped and cleaned up at the end.
// The password reaches it through the environment, never the command line,
// and is one of tests/test-passwords.txt.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/desktop/TestPasswords.h"
#include "tools/testserver/core/EventLog.h" // the shapes of the log's lines

class TestServer
{
public:
    explicit TestServer(std::vector<std::string> extraArgs = {},
                        std::string password = TestPassword("server"));
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int RConPort() const { return m_rconPort; }
    int NetportPort() const { return m_netportPort; }
    const std::string& Password() const { return m_password; }

    // The current contents of the server's --log file, one entry per line.
    std::vector<std::string> LogLines() const;
    bool HasLogLine(const std::string& prefix) const;
    int CountLogLines(const std::string& prefix) const;
    bool WaitForLogLine(const std::string& prefix, int timeoutMs) const;
    // The RCON command packets (type 2) the server received; the client's end
    // markers (empty packets of type 0) are not counted.
    int CountRConCommands() const;

    // Terminates the server now (SIGTERM, then SIGKILL after 3 s).
    void Stop();

private:
    bool Start(const std::vector<std::string>& extraArgs);
    bool ReadReadyLines(int fd);

    std::string m_password;
    std::string m_logPath;
    pid_t m_pid = -1;
    int m_rconPort = 0;
    int m_netportPort = 0;
};

// The log lines the server writes for what a client sends, made from what the
// client was given (the password, the command as bytes) and the protocols'
// numbers written here, never by the program's own encoders, which the tests
// check this way. An RCON packet's size counts the body and 10 bytes: id,
// type and two terminators; a command packet has type 2. Its line is matched
// up to its fields, without the whole packet: tests that pin a packet's bytes
// write them out as hex.
std::string LogLineForRConAuth(int32_t id, const std::string& password, bool passwordMatches);
std::string LogLineForRConCommand(int32_t id, const std::string& command);
// A netport command goes out as a line feed, the command word and argument, a
// line feed and a NUL.
std::string LogLineForNetportCommand(const std::string& command, const std::string& argument);
