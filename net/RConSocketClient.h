#pragma once
// Client side of the Source RCON protocol over one TCP connection.

#include <wx/dynarray.h>
#include <wx/socket.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/RConPacket.h"

// Results of Authenticate and ConnectRCon. A failed TCP connect returns the
// socket's wxSocketError code instead (0 to 9), or wxRCON_NO_SOCKET.
enum RConResult
{
    wxRCON_CONNECTED = 10,
    wxRCON_AUTH_FAILED = 11,
    wxRCON_NO_ANSWER = 12,
    wxRCON_BANNED = 13,
    wxRCON_NO_SOCKET = 99 // the toolkit could not create a socket at all
};

// A packet as the client hands it out: the wire record of RConPacket.h with
// its first string decoded as text. Execute does not go through it: a server
// cuts a long answer every 4096 bytes, wherever a character stands, so the
// raw bodies are joined first and decoded once.
struct RConPacket
{
    int32_t size = 0;
    int32_t id = 0;
    int32_t type = 0;
    wxString body;
    wxString extra; // second string; always empty here
};

using RConPacketArray = std::vector<RConPacket>;

RConPacket DecodeRConPacket(const RConRawPacket& raw);

class wxRConSocketClient : public wxSocketClient
{
public:
    explicit wxRConSocketClient(wxSocketFlags flags = wxSOCKET_NONE);
    ~wxRConSocketClient() override;

    // From now on a connection that was logged in and then closed by the
    // server, or reset under a read, is reported to `handler` as a
    // wxSOCKET_LOST event with `id`, also while no command runs. The client
    // posts no other event.
    void ReportLostConnectionTo(wxEvtHandler& handler, int id);

    int ConnectRCon(const wxSockAddress& address, const wxString& password);
    wxString Execute(const wxString& command);
    bool Close() override;

    int Authenticate(const wxString& password);
    int32_t SendPacket(int32_t type, const wxString& body);
    RConPacketArray ReadPackets();

private:
    std::vector<RConRawPacket> ReadRawPackets();
    void DisableNagle();
    void ReportsLoss(bool reports);
    void ReportLoss();

    int32_t m_requestId = 0;
    int32_t m_maxBodyBytes = RCON_MAX_BODY_BYTES; // of an answer packet on this connection
    wxEvtHandler* m_lossHandler = nullptr;
    int m_lossId = 0;
    bool m_reportsLoss = false; // logged in, and someone listens
};
