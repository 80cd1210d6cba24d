#pragma once
// A real Teeworlds 0.7 or DDNet server from Debian's packages as a child
// process of a test, its external console ("econ") on a free port. It runs in
// a private folder of its own, with a config file written there: the password
// goes into that file only, never onto the command line or into the
// environment; the file is deleted once the server has read it, the folder
// when the server is done.

#include <string>
#include <sys/types.h>

#include "tests/desktop/TestPasswords.h"

enum class GameServerKind
{
    Teeworlds, // teeworlds-server 0.7.5
    DDNet,     // ddnet-server 16.4
};

class RealGameServer
{
public:
    // Both servers answer on this address: Teeworlds listens there only; DDNet
    // 16.4 cannot be held to it and also listens on its IPv4 wildcard and ::1.
    static constexpr const char* ECON_HOST = "127.0.0.1";

    // Whether the server's package is installed. Tests skip only without it.
    static bool Available(GameServerKind kind);
    static std::string Name(GameServerKind kind);

    explicit RealGameServer(GameServerKind kind, std::string password = TestPassword("server"));
    ~RealGameServer();
    RealGameServer(const RealGameServer&) = delete;
    RealGameServer& operator=(const RealGameServer&) = delete;

    // Whether the console listens; when it does not, the test has failed already.
    bool Listening() const { return m_econPort != 0; }
    int EconPort() const { return m_econPort; }
    const std::string& Password() const { return m_password; }

    // Everything the server has written to its standard output and error.
    std::string OutputText() const;
    bool WaitForOutput(const std::string& text, int timeoutMs) const;

    // Ends the server now (SIGTERM, then SIGKILL after a bound) and reaps it.
    void Stop();

private:
    bool StartOnFreePorts();
    bool WaitUntilListening(int econPort);

    GameServerKind m_kind;
    std::string m_password;
    std::string m_folder;
    pid_t m_pid = -1;
    int m_econPort = 0;
};
