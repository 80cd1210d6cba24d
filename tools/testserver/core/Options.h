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
    Cs2,
    // Games that reuse the RCON packet format with habits of their own.
    Minecraft,
    MinecraftPlugin, // Minecraft whose list answer a plugin colours with section-sign codes
    Rust,
    Squad,
    Zomboid,
    Conan,
    Ark,
    Palworld,
    Factorio,
    // Games of the text consoles (--console), which bring their own cast.
    Teeworlds,
    SevenDays
};

// How the server answers a client's end marker, an empty RESPONSE_VALUE
// packet; see tools/README.md.
enum class EndMarker
{
    GameDefault, // whatever the chosen game does
    Source,
    Minecraft,
    Squad,
    Zomboid,
    Echo,
    None
};

// What the netport port speaks.
enum class ConsoleKind
{
    Netport,
    Teeworlds, // Teeworlds and DDNet external console
    SevenDays  // 7 Days to Die telnet console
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
    EndMarker endMarker = EndMarker::GameDefault;
    ConsoleKind console = ConsoleKind::Netport;
    int refusalSeconds = -1; // how long an address stays refused; -1: the game's own time
    std::vector<std::string> extraPlayers; // names of players joining after the cast
    int listDelayMs = 0;                   // before the player list command's answer
};

// Reads argv, and the password from VELTRANE_TESTSERVER_PASSWORD when the flag
// is absent. On a bad command line returns false with `error` set; the error
// never quotes a value, since one may be the password.
bool ParseOptions(int argc, char** argv, ServerOptions& options, std::string& error);

const char* UsageText();
