#pragma once
// Reaching the substitute server from an RCON client on this machine only.

#include <wx/socket.h>

#include "net/RConSocketClient.h"
#include "tests/support/TestServer.h"

inline wxIPV4address Loopback(int port)
{
    wxIPV4address address;
    address.Hostname("127.0.0.1");
    address.Service(static_cast<unsigned short>(port));
    return address;
}

// Connects and authenticates with the server's own password.
inline int ConnectTo(wxRConSocketClient& client, const TestServer& server)
{
    return client.ConnectRCon(Loopback(server.RConPort()), wxString::FromUTF8(server.Password()));
}
