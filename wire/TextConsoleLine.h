#pragma once
// The netport console line protocol, as bytes. The client sends lines ended by a
// line feed and a NUL byte; the server streams plain text back with no framing.

#include <cstddef>
#include <string>

constexpr size_t CONSOLE_CHUNK_BYTES = 1024; // one read per input event

// "PASS " + password + LF + NUL: n + 7 bytes.
std::string BuildNetportLoginLine(const std::string& password);

// LF + command word + argument + LF + NUL: w + a + 3 bytes. The leading line
// feed ends whatever partial line the server's console holds.
std::string BuildNetportCommandLine(const std::string& command, const std::string& argument);

// A line to a console that takes plain lines (Teeworlds' and DDNet's econ,
// 7 Days to Die's telnet): the text and the console's line end, nothing else;
// those consoles count any further line as a try or a command.
std::string BuildConsoleLine(const std::string& text, const std::string& lineEnd);

// Cleans the chunks of incoming bytes in arrival order. NUL bytes are dropped
// wherever they stand and the text around them kept (Teeworlds ends every line
// with NULs, so one read holds several lines with NULs between them); a 0x85
// byte is removed where it stands alone, but kept where it is the continuation
// byte of a well-formed UTF-8 character (as in "х" or "Å"); a UTF-8 character
// cut by the end of a chunk is held back and completed by the next chunk.
// With `dropsControls`, a carriage return ends a line as a line feed does (CR
// LF counting once, also when the chunks part them), and every other control
// character but tab goes too. What Clean returns is ready for FromWireBytes.
class ConsoleChunkCleaner
{
public:
    explicit ConsoleChunkCleaner(bool dropsControls = false) : m_dropsControls(dropsControls) {}
    std::string Clean(const char* data, size_t count);
    // Hands out what is held back once no continuation can come any more: the
    // server went quiet, or the connection ended.
    std::string Flush();
    void Reset()
    {
        m_carry.clear();
        m_afterCarriageReturn = false;
    }
    const std::string& HeldBack() const { return m_carry; }

private:
    std::string WithoutNoise(const std::string& text);

    bool m_dropsControls;
    std::string m_carry;
    // The last byte kept was a carriage return, made a line feed: a line
    // feed next belongs to the same line end.
    bool m_afterCarriageReturn = false;
};
