/*
 * Joins the pure line builders and the chunk cleaner to a wxWidgets socket. Each outgoing line
 * goes out in one Write. NetportReader reads one chunk per call and keeps a character cut at the
 * chunk's end in its cleaner until the next call or Flush.
 */
#include "net/NetportSocket.h"

#include "net/TextCodec.h"

namespace
{
void WriteLine(wxSocketBase& socket, const std::string& line)
{
    socket.Write(line.data(), static_cast<wxUint32>(line.size()));
}
} // namespace

void WriteNetportLogin(wxSocketBase& socket, const wxString& password)
{
    WriteLine(socket, BuildNetportLoginLine(ToWireBytes(password)));
}

void WriteNetportCommand(wxSocketBase& socket, const wxString& command, const wxString& argument)
{
    WriteLine(socket, BuildNetportCommandLine(ToWireBytes(command), ToWireBytes(argument)));
}

wxString NetportReader::ReadChunk(wxSocketBase& socket)
{
    if (!socket.WaitForRead(0, 0))
        return wxString();
    char buffer[NETPORT_CHUNK_BYTES];
    socket.Read(buffer, sizeof buffer);
    // LastCount is the number of bytes the read actually moved, which can be fewer than the buffer
    // holds.
    return FromWireBytes(m_cleaner.Clean(buffer, socket.LastCount()));
}

wxString NetportReader::Flush()
{
    return FromWireBytes(m_cleaner.Flush());
}
