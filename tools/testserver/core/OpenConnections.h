#pragma once
// The RCON connections being served, so that one hook can close them all at
// once, as a real server does when its rcon_password changes.

class Connection;

// While it lives, `connection` counts as an open RCON connection.
class OpenRConConnection
{
public:
    explicit OpenRConConnection(Connection& connection);
    ~OpenRConConnection();
    OpenRConConnection(const OpenRConConnection&) = delete;
    OpenRConConnection& operator=(const OpenRConConnection&) = delete;

private:
    Connection& m_connection;
};

// Shuts every open RCON connection down; its serving thread then ends it.
void DropAllRConConnections();
