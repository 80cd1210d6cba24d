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

// A TCP service name first, else the text's leading decimal digits, so that
// hand-edited lines such as "27015 " or "27015 # rcon port" give port 27015.
bool SetServerPort(wxIPV4address& address, const wxString& port);

// Four decimal numbers from 0 to 255 joined by points.
bool IsDottedQuad(const wxString& text);

// The leading decimal digits of `text` as a port number; -1 when it has none
// or they stand for more than 65535.
long LeadingPortNumber(const wxString& text);
