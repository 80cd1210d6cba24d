#pragma once
// The netport console over the frame's plain socket: each outgoing line in
// one write, and incoming data read a chunk per input event, cleaned and
// decoded. The bytes themselves are made by the pure functions of
// NetportLine.h; this is only where they meet the socket.

#include <wx/socket.h>
#include <wx/string.h>

#include "net/NetportLine.h"

// The outcome of a write is not examined: the protocol has no answer to a
// line, and a broken connection is reported by the socket's lost event.
void WriteNetportLogin(wxSocketBase& socket, const wxString& password);
void WriteNetportCommand(wxSocketBase& socket, const wxString& command, const wxString& argument);

class NetportReader
{
public:
    // The text of one chunk of at most NETPORT_CHUNK_BYTES. An input event can
    // find nothing waiting, and a read then would block the window, so that
    // gives the empty text.
    wxString ReadChunk(wxSocketBase& socket);
    // A character start held back at the end of the last chunk, if any.
    bool HoldsBack() const { return !m_cleaner.HeldBack().empty(); }
    // Gives up waiting for the rest of a held-back character start.
    wxString Flush();
    // A new connection starts without anything held back.
    void Reset() { m_cleaner.Reset(); }

private:
    NetportChunkCleaner m_cleaner;
};
