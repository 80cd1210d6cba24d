/*
 * Turns the command line into ServerOptions. Flags() sets booleans through member pointers. Each
 * value option takes the next argument, stores it and reports whether it is valid. After the loop,
 * --console and --game are checked against each other, and the password comes from --password or
 * else from the environment. UsageText builds the help text, using Choices to wrap the game and
 * console names at 80 columns.
 */
#include "tools/testserver/core/Options.h"

#include <algorithm>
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

// The whole text must be one decimal number in [low, high]. strtol allows leading spaces and a
// sign, "80x" fails on `end`, and errno catches values past the range of long. `value` stays as it
// was on failure.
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
    // Only a dotted IPv4 address gives 1; host names and IPv6 addresses fail.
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
    // Named modes are tried first. Anything else must be "size=N", where N is any 32-bit int, so
    // "size=-1" gives Size with -1.
    if (found != modes.end())
    {
        options.authMode = found->second;
        return true;
    }
    const std::string sizePrefix = "size=";
    if (text.compare(0, sizePrefix.size(), sizePrefix) != 0)
        return false;
    // The mode is set to Size before N is checked, but a bad N still makes the option fail.
    options.authMode = AuthMode::Size;
    return ParseInt(text.substr(sizePrefix.size()), INT32_MIN, INT32_MAX, options.authSize);
}

// A name from `known`, for --game and --console.
bool ParseName(const std::string& text, const std::vector<std::string>& known, std::string& name)
{
    // Only an exact, case-sensitive match from `known` is taken.
    if (std::find(known.begin(), known.end(), text) == known.end())
        return false;
    name = text;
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

// The options that take no value.
const std::map<std::string, bool ServerOptions::*>& Flags()
{
    // Giving a flag twice just sets it twice.
    static const std::map<std::string, bool ServerOptions::*> flags = {
        {"--exit-with-parent", &ServerOptions::exitWithParent},
        {"--no-console-password", &ServerOptions::noConsolePassword},
        {"--cr-line-ends", &ServerOptions::crLineEnds}};
    return flags;
}

using ValueOption = std::function<bool(const std::string&, ServerOptions&)>;

// The options that take a value; `names` must outlive the table.
std::map<std::string, ValueOption> ValueOptions(const GameNames& names)
{
    // Each handler stores the value before judging it, so a rejected value may sit in `options`,
    // but ParseOptions then fails. The --ban, --extra-player and --cut-row handlers append, so
    // repeats add up.
    return {{"--rcon-port", [](const std::string& v, ServerOptions& o)
             { return ParseInt(v, 0, 65535, o.rconPort); }},
            {"--netport-port", [](const std::string& v, ServerOptions& o)
             { return ParseInt(v, 0, 65535, o.netportPort); }},
            {"--password",
             [](const std::string& v, ServerOptions& o)
             {
                 // Any text is taken as the password.
                 o.password = v;
                 return true;
             }},
            {"--players", [](const std::string& v, ServerOptions& o)
             { return ParseInt(v, 0, 10000, o.players); }},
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
            {"--game", [&names](const std::string& v, ServerOptions& o)
             { return ParseName(v, names.games, o.game); }},
            {"--netport-greeting",
             [](const std::string& v, ServerOptions& o)
             {
                 o.netportGreeting = v;
                 return !v.empty();
             }},
            {"--extra-player",
             [](const std::string& v, ServerOptions& o)
             {
                 // --extra-player and --cut-row fill the same list and differ only in the flag
                 // stored with the name.
                 o.extraPlayers.push_back({v, false});
                 return !v.empty();
             }},
            {"--cut-row",
             [](const std::string& v, ServerOptions& o)
             {
                 o.extraPlayers.push_back({v, true});
                 return !v.empty();
             }},
            {"--line-before-list",
             [](const std::string& v, ServerOptions& o)
             {
                 o.list.lineBefore = v;
                 // The line must stay a single line, so a value with a line feed is refused.
                 return !v.empty() && v.find('\n') == std::string::npos;
             }},
            {"--chat-after-login",
             [](const std::string& v, ServerOptions& o)
             {
                 o.chatAfterLogin = v;
                 return !v.empty();
             }},
            {"--list-delay", [](const std::string& v, ServerOptions& o)
             { return ParseInt(v, 0, 60000, o.list.delayMs); }},
            {"--list-line-gap", [](const std::string& v, ServerOptions& o)
             { return ParseInt(v, 0, 10000, o.list.lineGapMs); }},
            {"--end-marker",
             [](const std::string& v, ServerOptions& o) { return ParseEndMarker(v, o); }},
            {"--console", [&names](const std::string& v, ServerOptions& o)
             { return ParseName(v, names.consoles, o.console); }},
            {"--refusal-seconds", [](const std::string& v, ServerOptions& o)
             { return ParseInt(v, 0, 86400, o.refusalSeconds); }}};
}

constexpr size_t USAGE_COLUMNS = 80;
// The indent matches the "         [" start of the fixed usage lines.
const std::string USAGE_INDENT(9, ' ');

// "[--game a|b|...]" as a line of the usage text, `after` behind it; names
// that do not fit the line go on under the first, as the other lines do.
std::string Choices(const std::string& option, const std::vector<std::string>& names,
                    const std::string& after = "")
{
    std::string text = USAGE_INDENT + "[" + option + " ";
    // Continued lines start under the first name: for "--game", 9 + 6 + 2 = 17 columns, the width
    // of "         [--game ".
    const std::string continued(USAGE_INDENT.size() + option.size() + 2, ' ');
    size_t lineStart = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        const std::string name = names[i] + (i + 1 < names.size() ? "|" : "]");
        // `text.size() - lineStart` is the current line's length, and a name that would take it
        // past 80 columns starts a new line. The `after` text is not counted.
        if (text.size() - lineStart + name.size() > USAGE_COLUMNS)
        {
            text += "\n";
            lineStart = text.size();
            text += continued;
        }
        text += name;
    }
    return text + after + "\n";
}

} // namespace

bool ParseOptions(int argc, char** argv, const GameNames& names, ServerOptions& options,
                  std::string& error)
{
    // Built per call, because its --game and --console handlers keep a reference to `names`.
    const std::map<std::string, ValueOption> valueOptions = ValueOptions(names);
    bool passwordGiven = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        // Flags are looked up first, and the two tables share no names.
        const auto flag = Flags().find(name);
        if (flag != Flags().end())
        {
            options.*(flag->second) = true;
            continue;
        }
        const auto option = valueOptions.find(name);
        if (option == valueOptions.end())
        {
            error = "unknown option " + name;
            return false;
        }
        // `++i` uses up the value so it is not read as an option, even when it begins with "--". A
        // value-taking option given last is an error.
        if (i + 1 >= argc || !option->second(argv[++i], options))
        {
            error = "missing or bad value after " + name;
            return false;
        }
        // Any --password counts as given, even an empty one, and then the environment is not read.
        passwordGiven = passwordGiven || name == "--password";
    }
    // A text console brings the players of its own game.
    if (!options.console.empty() && !options.game.empty())
    {
        error = "--console and --game exclude each other";
        return false;
    }
    const char* fromEnvironment = std::getenv(PASSWORD_VARIABLE);
    if (!passwordGiven && !fromEnvironment)
    {
        error = std::string("no password: give --password or set ") + PASSWORD_VARIABLE;
        return false;
    }
    // A password on the command line wins over the environment variable.
    if (!passwordGiven)
        options.password = fromEnvironment;
    return true;
}

std::string UsageText(const GameNames& names)
{
    // The game and console lines come from Choices, so they list whatever names were registered.
    return "usage: veltrane-testserver --rcon-port P --netport-port Q --password PW\n"
           "         [--players N] [--bind ADDR] [--log FILE] [--ban ADDR]...\n"
           "         [--auth normal|slow|silent|refuse|ban-first|ban-second|ban-capital|\n"
           "                 single-ban|size=N|close]\n" +
           Choices("--game", names.games) +
           "         [--end-marker source|minecraft|squad|zomboid|echo|none]\n" +
           Choices("--console", names.consoles, " [--refusal-seconds N]") +
           "         [--netport-greeting TEXT] [--extra-player NAME]... [--cut-row NAME]...\n"
           "         [--list-delay MS] [--list-line-gap MS] [--line-before-list TEXT]\n"
           "         [--chat-after-login TEXT] [--no-console-password] [--cr-line-ends]\n"
           "         [--exit-with-parent]\n"
           "       The password may come from VELTRANE_TESTSERVER_PASSWORD instead.\n";
}
