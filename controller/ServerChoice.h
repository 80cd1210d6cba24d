#pragma once
// Which server a Connect speaks to, in which console kind, under which name:
// config.txt's server for Connect, a servers.txt line for Connect to, or what
// the admin answers when there is no config.txt.

#include <wx/string.h>

#include <vector>

#include "config/ServerList.h"
#include "config/StartupFiles.h"

struct ConsoleKind;

struct ServerTarget
{
    const ConsoleKind* kind = nullptr;
    wxString host;
    wxString port;       // as config.txt's port line: a number or a service name
    wxString listedName; // the name in servers.txt; empty for any other server
    bool ipv6 = false;   // `host` is an IPv6 address, typed in brackets
};

class ServerChoice
{
public:
    // What the start-up files said; without config.txt every Connect asks.
    void UseConfig(const ServerConfig& config);
    void UseList(std::vector<ListedServer> servers) { m_listed = std::move(servers); }

    bool HasConfig() const { return m_hasConfig; }
    // The kind in force before any Connect.
    const ConsoleKind& StartingKind() const;

    // Connect: config.txt's server.
    ServerTarget Configured() const;
    // Connect to: the listed server at `index`.
    ServerTarget Listed(size_t index) const;
    const std::vector<ListedServer>& ListedServers() const { return m_listed; }

private:
    bool m_hasConfig = false;
    ServerConfig m_config;
    std::vector<ListedServer> m_listed;
};
