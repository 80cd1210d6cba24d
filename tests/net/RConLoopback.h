#pragma once
// An RCON client on this machine, reaching the substitute server on loopback,
// with what it reports between exchanges recorded.

#include <wx/event.h>
#include <wx/socket.h>

#include <vector>

#include "transport/rcon/RConClient.h"
#include "tests/support/TestServer.h"

inline wxIPV4address Loopback(int port)
{
    wxIPV4address address;
    address.Hostname("127.0.0.1");
    address.Service(static_cast<unsigned short>(port));
    return address;
}

class LoopbackRConClient : public RConEvents
{
public:
    explicit LoopbackRConClient(const RConDialect& dialect = RConDialect()) : client(target, 1, *this)
    {
        client.UseDialect(dialect);
    }

    // Connects and logs in with `server`'s own password.
    RConLogin ConnectTo(const TestServer& server)
    {
        return client.Connect(Loopback(server.RConPort()), wxString::FromUTF8(server.Password()));
    }
    // The answer's text, as the window would show it.
    std::string Run(const std::string& command)
    {
        return client.Execute(wxString::FromUTF8(command)).text.utf8_string();
    }

    void OnRConText(const wxString& text) override { unasked.push_back(text.utf8_string()); }
    void OnRConLost() override { ++losses; }

    wxEvtHandler target; // socket events are not dispatched without a window
    RConClient client;
    std::vector<std::string> unasked;
    int losses = 0;
};
