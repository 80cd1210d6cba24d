#pragma once
// The netport console line protocol, as bytes. The client sends lines ended by a
// line feed and a NUL byte; the server streams plain text back with no framing.

#include <cstddef>
#include <string>

constexpr size_t NETPORT_CHUNK_BYTES = 1024; // one read per input event

// "PASS " + password + LF + NUL: n + 7 bytes.
std::string BuildNetportLoginLine(const std::string& password);

// LF + command word + argument + LF + NUL: w + a + 3 bytes. The leading line
// feed ends whatever partial line the server's console holds.
std::string BuildNetportCommandLine(const std::string& command, const std::string& argument);

// Cleans the chunks of incoming bytes in arrival order. Each chunk ends at its
// first NUL; a 0x85 byte is removed where it stands alone, but kept where it is
// the continuation byte of a well-formed UTF-8 character (as in "х" or "Å");
// a UTF-8 character cut by the end of a chunk is held back and completed by the
// next chunk. What Clean returns is ready for FromWireBytes.
class NetportChunkCleaner
{
public:
    std::string Clean(const char* data, size_t count);
    // Hands out what is held back once no continuation can come any more: the
    // server went quiet, or the connection ended.
    std::string Flush();
    void Reset() { m_carry.clear(); }
    const std::string& HeldBack() const { return m_carry; }

private:
    std::string m_carry;
};
