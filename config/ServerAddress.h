#pragma once
// Setting the one server address from what config.txt or the user gives. The
// toolkit keeps the previous host when a new one does not resolve, so the
// address's value cannot tell whether it holds what was asked for: these
// functions say so instead, and the caller keeps the answer.

#include <wx/sckaddr.h>
#include <wx/string.h>

// A dotted address is taken with each part in decimal ("127.0.0.010" is
// 127.0.0.10); a text of digits and dots that is no such address
// ("300.1.1.1") is refused without asking the name service; any
// other text is looked up as a host name. 0.0.0.0 names no server (Linux takes
// a connect to it as one to this very machine), so it is refused as well.
bool SetServerHost(wxIPV4address& address, const wxString& host);

// An IPv6 address, written as such (hex digits and colons, perhaps a dotted
// tail); names are not looked up as IPv6. The unspecified address "::"
// names no server, as 0.0.0.0 does not.
bool SetServerHostV6(wxIPV6address& address, const wxString& literal);

// A TCP service name first, else the text's leading decimal digits, so that
// hand-edited lines such as "27015 " or "27015 # rcon port" give port 27015.
bool SetServerPort(wxIPaddress& address, const wxString& port);

// What the host dialog takes: a host alone, "host:port", or "[address]:port"
// and "[address]" for IPv6. `port` is empty where none was typed; the host
// part still has to pass SetServerHost (so "10.1:27015" is refused).
struct TypedHost
{
    wxString host;
    wxString port;
    bool ipv6 = false;
};

TypedHost SplitTypedHost(const wxString& text);

// Four decimal numbers from 0 to 255 joined by points.
bool IsDottedQuad(const wxString& text);

// The leading decimal digits of `text` as a port number; -1 when it has none
// or they stand for more than 65535.
long LeadingPortNumber(const wxString& text);
