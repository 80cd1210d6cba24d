#include "tools/testserver/core/Options.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>

namespace
{

// The environment keeps the password out of process listings.
const char PASSWORD_VARIABLE[] = "VELTRANE_TESTSERVER_PASSWORD";

bool ParseInt(const std::string& text, long low, long high, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool IsIPv4(const std::string& text)
{
    in_addr address;
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

bool ParseAuthMode(const std::string& text, ServerOptions& options)
{
    static const std::map<std::string, AuthMode> modes = {{"normal", AuthMode::Normal},
                                                          {"slow", AuthMode::Slow},
                                                          {"silent", AuthMode::Silent},
                                                          {"refuse", AuthMode::Refuse},
                                                          {"ban-first", AuthMode::BanFirst},
                                                          {"ban-second", AuthMode::BanSecond},
                                                          {"ban-capital", AuthMode::BanCapital},
                                                          {"single-ban", AuthMode::SingleBan},
                                                          {"close", AuthMode::Close}};
    const auto found = modes.find(text);
    if (found != modes.end())
    {
        options.authMode = found->second;
        return true;
    }
    const std::string sizePrefix = "size=";
    if (text.compare(0, sizePrefix.size(), sizePrefix) != 0)
        return false;
    options.authMode = AuthMode::Size;
    return ParseInt(text.substr(sizePrefix.size()), INT32_MIN, INT32_MAX, options.authSize);
}

bool ParseGameShape(const std::string& text, ServerOptions& options)
{
    static const std::map<std::string, GameShape> shapes = {
        {"csgo", GameShape::CsGo},
        {"l4d2", GameShape::L4d2},
        {"tf2", GameShape::Tf2},
        {"gmod", GameShape::GMod},
        {"cs2", GameShape::Cs2},
        {"minecraft", GameShape::Minecraft},
        {"minecraft-plugin", GameShape::MinecraftPlugin},
        {"rust", GameShape::Rust},
        {"squad", GameShape::Squad},
        {"zomboid", GameShape::Zomboid},
        {"conan", GameShape::Conan},
        {"ark", GameShape::Ark},
        {"palworld", GameShape::Palworld},
        {"factorio", GameShape::Factorio}};
    const auto found = shapes.find(text);
    if (found == shapes.end())
        return false;
    options.game = found->second;
    return true;
}

bool ParseEndMarker(const std::string& text, ServerOptions& options)
{
    static const std::map<std::string, EndMarker> markers = {
        {"source", EndMarker::Source}, {"minecraft", EndMarker::Minecraft},
        {"squad", EndMarker::Squad},   {"zomboid", EndMarker::Zomboid},
        {"echo", EndMarker::Echo},     {"none", EndMarker::None}};
    const auto found = markers.find(text);
    if (found == markers.end())
        return false;
    options.endMarker = found->second;
    return true;
}

bool ParseConsole(const std::string& text, ServerOptions& options)
{
    static const std::map<std::string, ConsoleKind> consoles = {
        {"teeworlds", ConsoleKind::Teeworlds}, {"7dtd", ConsoleKind::SevenDays}};
    const auto found = consoles.find(text);
    if (found == consoles.end())
        return false;
    options.console = found->second;
    return true;
}

using ValueOption = std::function<bool(const std::string&, ServerOptions&)>;

const std::map<std::string, ValueOption>& ValueOptions()
{
    static const std::map<std::string, ValueOption> table = {
        {"--rcon-port",
         [](const std::string& v, ServerOptions& o) { return ParseInt(v, 0, 65535, o.rconPort); }},
        {"--netport-port", [](const std::string& v, ServerOptions& o)
         { return ParseInt(v, 0, 65535, o.netportPort); }},
        {"--password",
         [](const std::string& v, ServerOptions& o)
         {
             o.password = v;
             return true;
         }},
        {"--players",
         [](const std::string& v, ServerOptions& o) { return ParseInt(v, 0, 10000, o.players); }},
        {"--bind",
         [](const std::string& v, ServerOptions& o)
         {
             o.bindAddress = v;
             return IsIPv4(v);
         }},
        {"--log",
         [](const std::string& v, ServerOptions& o)
         {
             o.logPath = v;
             return !v.empty();
         }},
        {"--ban",
         [](const std::string& v, ServerOptions& o)
         {
             o.bannedAddresses.push_back(v);
             return IsIPv4(v);
         }},
        {"--auth", [](const std::string& v, ServerOptions& o) { return ParseAuthMode(v, o); }},
        {"--game", [](const std::string& v, ServerOptions& o) { return ParseGameShape(v, o); }},
        {"--netport-greeting",
         [](const std::string& v, ServerOptions& o)
         {
             o.netportGreeting = v;
             return !v.empty();
         }},
        {"--extra-player",
         [](const std::string& v, ServerOptions& o)
         {
             o.extraPlayers.push_back(v);
             return !v.empty();
         }},
        {"--list-delay", [](const std::string& v, ServerOptions& o)
         { return ParseInt(v, 0, 60000, o.listDelayMs); }},
        {"--end-marker",
         [](const std::string& v, ServerOptions& o) { return ParseEndMarker(v, o); }},
        {"--console", [](const std::string& v, ServerOptions& o) { return ParseConsole(v, o); }},
        {"--refusal-seconds", [](const std::string& v, ServerOptions& o)
         { return ParseInt(v, 0, 86400, o.refusalSeconds); }}};
    return table;
}

} // namespace

bool ParseOptions(int argc, char** argv, ServerOptions& options, std::string& error)
{
    bool passwordGiven = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        if (name == "--exit-with-parent")
        {
            options.exitWithParent = true;
            continue;
        }
        const auto option = ValueOptions().find(name);
        if (option == ValueOptions().end())
        {
            error = "unknown option " + name;
            return false;
        }
        if (i + 1 >= argc || !option->second(argv[++i], options))
        {
            error = "missing or bad value after " + name;
            return false;
        }
        passwordGiven = passwordGiven || name == "--password";
    }
    if (options.console != ConsoleKind::Netport)
    {
        // A text console brings the players of its own game.
        if (options.game != GameShape::Classic)
        {
            error = "--console and --game exclude each other";
            return false;
        }
        options.game =
            options.console == ConsoleKind::Teeworlds ? GameShape::Teeworlds : GameShape::SevenDays;
    }
    const char* fromEnvironment = std::getenv(PASSWORD_VARIABLE);
    if (!passwordGiven && !fromEnvironment)
    {
        error = std::string("no password: give --password or set ") + PASSWORD_VARIABLE;
        return false;
    }
    if (!passwordGiven)
        options.password = fromEnvironment;
    return true;
}

const char* UsageText()
{
    return "usage: veltrane-testserver --rcon-port P --netport-port Q --password PW\n"
           "         [--players N] [--bind ADDR] [--log FILE] [--ban ADDR]...\n"
           "         [--auth normal|slow|silent|refuse|ban-first|ban-second|ban-capital|\n"
           "                 single-ban|size=N|close]\n"
           "         [--game csgo|l4d2|tf2|gmod|cs2|minecraft|minecraft-plugin|rust|squad|\n"
           "                 zomboid|conan|ark|palworld|factorio]\n"
           "         [--end-marker source|minecraft|squad|zomboid|echo|none]\n"
           "         [--console teeworlds|7dtd] [--refusal-seconds N]\n"
           "         [--netport-greeting TEXT] [--extra-player NAME]... [--list-delay MS]\n"
           "         [--exit-with-parent]\n"
           "       The password may come from VELTRANE_TESTSERVER_PASSWORD instead.\n";
}
