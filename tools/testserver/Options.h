#pragma once
// The substitute server's command line.

#include <string>
#include <vector>

// How every RCON connection answers SERVERDATA_AUTH; see tools/README.md.
enum class AuthMode
{
    Normal,
    Slow,
    Silent,
    Refuse,
    BanFirst,
    BanSecond,
    BanCapital,
    SingleBan,
    Size,
    Close
};

struct ServerOptions
{
    int rconPort = 0;
    int netportPort = 0;
    std::string password;
    int players = 5;
    std::string bindAddress = "127.0.0.1";
    std::string logPath;
    std::vector<std::string> bannedAddresses;
    AuthMode authMode = AuthMode::Normal;
    int authSize = 0; // the size field sent when authMode is Size
    bool exitWithParent = false;
    std::string netportGreeting; // written to every netport connection on accept
};

// Reads argv, and the password from VELTRANE_TESTSERVER_PASSWORD when the flag
// is absent. On a bad command line returns false with `error` set; the error
// never quotes a value, since one may be the password.
bool ParseOptions(int argc, char** argv, ServerOptions& options, std::string& error);

const char* UsageText();
