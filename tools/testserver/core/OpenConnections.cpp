/*
 * Tracks the live RCON connections in a set guarded by one mutex: each OpenRConConnection adds its
 * Connection when constructed and removes it when destroyed, so DropAllRConConnections shuts down
 * only connections still registered.
 */
#include "tools/testserver/core/OpenConnections.h"

#include "tools/testserver/core/Connection.h"

#include <mutex>
#include <set>

namespace
{
std::mutex g_mutex;
std::set<Connection*> g_rconConnections;
} // namespace

OpenRConConnection::OpenRConConnection(Connection& connection) : m_connection(connection)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_rconConnections.insert(&m_connection);
}

OpenRConConnection::~OpenRConConnection()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_rconConnections.erase(&m_connection);
}

void DropAllRConConnections()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (Connection* connection : g_rconConnections)
        connection->Shutdown();
}
