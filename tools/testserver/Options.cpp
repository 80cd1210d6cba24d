/*
 * Parses argv as flag/value pairs into ServerOptions. ApplyOption handles one pair, range-checking
 * numbers through ParseNumber and auth modes through IsKnownAuthMode. ParseServerOptions walks the
 * pairs, falls back to the environment variable when no --password was given, and finally rejects
 * negative ports.
 */
#include "Options.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

const char* const SERVER_USAGE =
    "usage: veltrane-testserver --rcon-port P --netport-port Q --password PW [--players N]\n"
    "       [--bind ADDR] [--log FILE] [--ban ADDR]... [--auth MODE]\n"
    "The password may come from VELTRANE_TESTSERVER_PASSWORD instead of --password.\n";

namespace
{
// The environment keeps the password out of process listings.
const char* const PASSWORD_VARIABLE = "VELTRANE_TESTSERVER_PASSWORD";

bool ParseNumber(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first non-digit, so a non-NUL end rejects trailing text such as "80x".
    // The empty check rejects "", which strtol would read as 0. On failure, value is left
    // untouched.
    if (text.empty() || *end != '\0' || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool IsKnownAuthMode(const std::string& mode)
{
    static const char* const modes[] = {"normal",     "silent",      "refuse",     "ban-first",
                                        "ban-second", "ban-capital", "single-ban", "close"};
    for (const char* known : modes)
        if (mode == known)
            return true;
    int size;
    // Any "size=N" with N in the 32-bit range passes, including "size=-1". The parsed number is
    // discarded here.
    return mode.rfind("size=", 0) == 0 && ParseNumber(mode.substr(5), INT32_MIN, INT32_MAX, size);
}

bool ApplyOption(const std::string& flag, const std::string& value, ServerOptions& options)
{
    if (flag == "--rcon-port")
        return ParseNumber(value, 0, 65535, options.rconPort);
    if (flag == "--netport-port")
        return ParseNumber(value, 0, 65535, options.netportPort);
    if (flag == "--players")
        return ParseNumber(value, 0, 100000, options.players);
    if (flag == "--password")
        options.password = value;
    else if (flag == "--bind")
        options.bindAddress = value;
    else if (flag == "--log")
        options.logPath = value;
    else if (flag == "--ban")
        options.bannedAddresses.push_back(value);
    else if (flag == "--auth")
        options.authMode = value;
    else
        return false;
    // The string flags take any value; only --auth has its value checked, and only after it is
    // stored.
    return flag != "--auth" || IsKnownAuthMode(value);
}
} // namespace

bool ParseServerOptions(int argc, char** argv, ServerOptions& options, std::string& error)
{
    bool passwordGiven = false;
    // Steps by two because each flag takes the next argument as its value, so a flag left last on
    // the line fails.
    for (int i = 1; i < argc; i += 2)
    {
        const std::string flag = argv[i];
        if (i + 1 >= argc || !ApplyOption(flag, argv[i + 1], options))
        {
            // Never echo the value: it may be the password.
            error = "bad or incomplete option " + flag;
            return false;
        }
        // Even an empty --password counts as given, and then the environment is not read.
        passwordGiven = passwordGiven || flag == "--password";
    }
    if (!passwordGiven)
    {
        const char* fromEnvironment = std::getenv(PASSWORD_VARIABLE);
        if (fromEnvironment == nullptr)
        {
            error = "no password: give --password or set " + std::string(PASSWORD_VARIABLE);
            return false;
        }
        options.password = fromEnvironment;
    }
    if (options.rconPort < 0 || options.netportPort < 0)
    {
        error = "--rcon-port and --netport-port are required";
        return false;
    }
    return true;
}
