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

// A player named on the command line, joining after the cast.
struct ExtraPlayer
{
    std::string name;
    // The game writes this player's list row cut right after the name, its
    // line end lost (Palworld's known fault); only Palworld honours it.
    bool rowCut = false;
};

// How the server answers its player list command.
struct ListHabits
{
    int delayMs = 0; // before the answer: a slow server's list
    // A line the answer begins with, as a log line the server printed in
    // between (a player's chat); empty for none.
    std::string lineBefore;
    // The answer written a line at a time, this many milliseconds apart, as
    // a server that prints as it goes; 0: in one write.
    int lineGapMs = 0;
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
    std::string game; // --game NAME; empty when not given
    bool exitWithParent = false;
    std::string netportGreeting; // written to every netport connection on accept
    EndMarker endMarker = EndMarker::GameDefault;
    std::string console;     // --console NAME; empty: the netport port speaks netport
    int refusalSeconds = -1; // how long an address stays refused; -1: the game's own time
    std::vector<ExtraPlayer> extraPlayers; // players joining after the cast
    ListHabits list;
    // A chat line of the first player, sent unasked right behind the
    // AUTH_RESPONSE in the same write (games that send chat over RCON).
    std::string chatAfterLogin;
    // The text console asks for no password: it greets with its banner and
    // takes commands at once.
    bool noConsolePassword = false;
    // The text console ends the lines it writes with a lone CR.
    bool crLineEnds = false;
};

// The names --game and --console accept, in the order the usage text lists
// them. The games' list supplies them: the command line knows no game itself.
struct GameNames
{
    std::vector<std::string> games;
    std::vector<std::string> consoles;
};

// Reads argv, and the password from VELTRANE_TESTSERVER_PASSWORD when the flag
// is absent. On a bad command line returns false with `error` set; the error
// never quotes a value, since one may be the password.
bool ParseOptions(int argc, char** argv, const GameNames& names, ServerOptions& options,
                  std::string& error);

std::string UsageText(const GameNames& names);
