#include "tests/support/RealGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/Files.h"
#include "tests/desktop/PollUntil.h"
#include "tests/support/LoopbackSockets.h"

namespace
{
// DDNet loads its map and database before its console listens, and sleeps up
// to a second between looks at its sockets while no player is on.
constexpr int START_TIMEOUT_MS = 15000;
constexpr int STOP_GRACE_MS = 5000;
constexpr int POLL_STEP_MS = 20;
// A port picked free may be taken before the server binds it, and DDNet binds
// the econ port on more addresses than the one it was picked on.
constexpr int START_ATTEMPTS = 3;
constexpr int OUTPUT_TAIL_CHARS = 2000;

const char CONFIG_NAME[] = "server.cfg";
// Either server writes this when it cannot bind a port; it goes on without
// its console, or stops when the game port is the one taken.
const char BIND_FAILURE[] = "couldn't open socket";

struct ServerTraits
{
    const char* name;
    const char* binary;
    // The address settings of its config file.
    const char* bindSettings;
    // The line it writes once its console listens, up to the port.
    const char* listeningLine;
};

const ServerTraits& TraitsOf(GameServerKind kind)
{
    // Teeworlds also tries the same four bytes as an IPv6 address, fails and
    // carries on with IPv4 alone.
    static const ServerTraits teeworlds = {
        .name = "Teeworlds",
        .binary = "/usr/games/teeworlds-server",
        .bindSettings = "bindaddr 127.0.0.1\nec_bindaddr 127.0.0.1\n",
        .listeningLine = "[econ]: bound to 127.0.0.1:",
    };
    // DDNet 16.4 opens both stacks from one address and stops at the first
    // that fails: 127.0.0.1 fails on IPv6, so its console would stay closed.
    // "[::1]" holds IPv6 to loopback; for IPv4 it takes the address's first
    // four bytes, zeros, which the preloaded bind shim turns into 127.0.0.1.
    static const ServerTraits ddnet = {
        .name = "DDNet",
        .binary = "/usr/games/DDNet-Server",
        .bindSettings = "bindaddr \"[::1]\"\nec_bindaddr \"[::1]\"\n",
        .listeningLine = "econ: bound to [::1]:",
    };
    return kind == GameServerKind::Teeworlds ? teeworlds : ddnet;
}

// A value as the servers' console reads it between double quotes, where a
// backslash escapes a quote or a backslash.
std::string Quoted(const std::string& value)
{
    std::string quoted = "\"";
    for (const char c : value)
    {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A line break or NUL would end the config line, or the console line of a
// client typing it, early.
bool HoldsControlCharacters(const std::string& text)
{
    for (const char c : text)
    {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return true;
    }
    return false;
}

std::string ServerConfigText(GameServerKind kind, int gamePort, int econPort,
                             const std::string& password)
{
    // Without sv_register 0 the server announces itself to the master servers.
    std::string config = "sv_register 0\n";
    config += "sv_port " + std::to_string(gamePort) + "\n";
    config += TraitsOf(kind).bindSettings;
    config += "ec_port " + std::to_string(econPort) + "\n";
    config += "ec_password " + Quoted(password) + "\n";
    // Too many failed logins close the connection and ban no one.
    config += "ec_bantime 0\n";
    config += "ec_auth_timeout 30\n";
    return config;
}
} // namespace

bool RealGameServer::Available(GameServerKind kind)
{
    return ::access(TraitsOf(kind).binary, X_OK) == 0;
}

std::string RealGameServer::Name(GameServerKind kind)
{
    return TraitsOf(kind).name;
}

RealGameServer::RealGameServer(GameServerKind kind, std::string password)
    : m_kind(kind), m_password(std::move(password))
{
    ExpectListedPassword(m_password);
    if (!Available(kind))
    {
        ADD_FAILURE() << TraitsOf(kind).binary << " is not installed (scripts/bootstrap)";
        return;
    }
    if (HoldsControlCharacters(m_password))
    {
        ADD_FAILURE() << "a console password cannot hold control characters";
        return;
    }
    m_folder = MakeTempDir("veltrane-" + Name(kind));
    if (m_folder.empty() || !StartOnFreePorts())
    {
        const std::string output = OutputText();
        ADD_FAILURE() << Name(kind) << " did not open its console within " << START_TIMEOUT_MS
                      << " ms; the end of its output:\n"
                      << output.substr(output.size() -
                                       std::min<size_t>(output.size(), OUTPUT_TAIL_CHARS));
    }
}

RealGameServer::~RealGameServer()
{
    Stop();
    std::error_code ignored;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, ignored);
}

bool RealGameServer::StartOnFreePorts()
{
    const ServerTraits& traits = TraitsOf(m_kind);
    const std::string configPath = m_folder + "/" + CONFIG_NAME;
    // The server ends with the test process, should that crash.
    std::vector<std::string> args = {"setpriv", "--pdeathsig", "KILL", "--"};
    // Teeworlds 0.7.5 writes to its console sockets without MSG_NOSIGNAL and
    // dies of SIGPIPE when a client leaves while output is on its way. Both
    // servers read -f relative to their working folder, and DDNet writes its
    // database and log file there.
    args.insert(args.end(), {"env", "--ignore-signal=PIPE", "-C", m_folder});
    args.insert(args.end(), {traits.binary, "-f", CONFIG_NAME});
    ChildOptions options;
    options.stdoutPath = m_folder + "/output.txt";
    options.stderrPath = options.stdoutPath;
    // Their own files go into the private folder, not the user's.
    options.environment = {"HOME=" + m_folder, "XDG_DATA_HOME=" + m_folder + "/.local/share",
                           // Nothing of it listens beyond this machine.
                           std::string("LD_PRELOAD=") + VELTRANE_LOOPBACK_BIND_PATH};

    std::error_code ignored;
    for (int attempt = 0; attempt < START_ATTEMPTS; ++attempt)
    {
        const int gamePort = FreeLoopbackPort(SOCK_DGRAM);
        const int econPort = FreeLoopbackPort(SOCK_STREAM);
        if (gamePort == 0 || econPort == 0)
            return false;
        std::filesystem::remove(options.stdoutPath, ignored);
        WriteFileBytes(configPath, ServerConfigText(m_kind, gamePort, econPort, m_password));
        m_pid = SpawnChild(args, options);
        const bool listening = m_pid > 0 && WaitUntilListening(econPort);
        // Read by now: the password need not wait on disk.
        std::filesystem::remove(configPath, ignored);
        if (listening)
        {
            m_econPort = econPort;
            return true;
        }
        Stop();
    }
    return false;
}

bool RealGameServer::WaitUntilListening(int econPort)
{
    const std::string listening = TraitsOf(m_kind).listeningLine + std::to_string(econPort) + "\n";
    bool ended = false;
    const auto settled = [&]
    {
        const std::string output = OutputText();
        ended = WaitForChild(m_pid, 0);
        return ended || output.find(listening) != std::string::npos ||
               output.find(BIND_FAILURE) != std::string::npos;
    };
    PollUntil(settled, START_TIMEOUT_MS, POLL_STEP_MS);
    if (ended)
        m_pid = -1;
    return !ended && OutputText().find(listening) != std::string::npos;
}

void RealGameServer::Stop()
{
    EndChild(m_pid, STOP_GRACE_MS);
    m_pid = -1;
}

std::string RealGameServer::OutputText() const
{
    return m_folder.empty() ? std::string() : FileContents(m_folder + "/output.txt");
}

bool RealGameServer::WaitForOutput(const std::string& text, int timeoutMs) const
{
    return PollUntil([&] { return OutputText().find(text) != std::string::npos; }, timeoutMs,
                     POLL_STEP_MS);
}
