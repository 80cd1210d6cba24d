/*
 * Turns the start-up files into connect targets: config.txt's server for Connect, or a listed
 * server by index for Connect to.
 */
#include "controller/ServerChoice.h"

#include "games/ConsoleKind.h"

void ServerChoice::UseConfig(const ServerConfig& config)
{
    m_config = config;
    m_hasConfig = true;
}

const ConsoleKind& ServerChoice::StartingKind() const
{
    // Without config.txt, or with one naming no kind, the netport kind is used.
    return m_hasConfig && m_config.kind ? *m_config.kind : NetportKind();
}

ServerTarget ServerChoice::Configured() const
{
    return {&StartingKind(), m_config.host, m_config.port, wxString()};
}

ServerTarget ServerChoice::Listed(size_t index) const
{
    // at() throws std::out_of_range for an index past the list.
    const ListedServer& server = m_listed.at(index);
    return {server.kind, server.host, server.port, server.name};
}
