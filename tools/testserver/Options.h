#pragma once
// The substitute server's command line.

#include <string>
#include <vector>

struct ServerOptions
{
    int rconPort = -1;
    int netportPort = -1;
    std::string password;
    int players = 5;
    std::string bindAddress = "127.0.0.1";
    std::string logPath;
    std::vector<std::string> bannedAddresses;
    std::string authMode = "normal";
};

// Reads argv (and the password from the environment when no flag gives it);
// false with `error` set on anything it cannot use.
bool ParseServerOptions(int argc, char** argv, ServerOptions& options, std::string& error);

extern const char* const SERVER_USAGE;
