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

// Whose status answer the server prints, and the RCON habits that go with it;
// see tools/README.md.
enum class GameShape
{
    Classic, // the rows ending in "#end" that the oldest servers print
    CsGo,
    L4d2,
    Tf2,
    GMod,
    Cs2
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
    GameShape game = GameShape::Classic;
    bool exitWithParent = false;
    std::string netportGreeting; // written to every netport connection on accept
};

// Reads argv, and the password from VELTRANE_TESTSERVER_PASSWORD when the flag
// is absent. On a bad command line returns false with `error` set; the error
// never quotes a value, since one may be the password.
bool ParseOptions(int argc, char** argv, ServerOptions& options, std::string& error);

const char* UsageText();
