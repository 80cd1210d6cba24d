#pragma once
// The --log file: one line per event, appended and flushed at once, because
// tests read it while the server runs. Safe to call from any thread.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "tools/testserver/core/Hex.h"

// Every line of the log has its shape here and nowhere else: the server writes
// them, and tests build the lines they wait for with the same functions. A
// line begins with the name of its event, so a test that only asks whether an
// event happened looks for the name.
constexpr char LOG_RCON_ACCEPT[] = "rcon-accept";
constexpr char LOG_RCON_CLOSED[] = "rcon-closed";
constexpr char LOG_RCON_AUTH[] = "rcon-auth";         // a SERVERDATA_AUTH packet
constexpr char LOG_RCON_PACKET[] = "rcon-packet";     // any other packet
constexpr char LOG_RCON_BAD_SIZE[] = "rcon-bad-size"; // then the connection is dropped
constexpr char LOG_NETPORT_ACCEPT[] = "netport-accept";
constexpr char LOG_NETPORT_CLOSED[] = "netport-closed";
constexpr char LOG_NETPORT_LOGIN[] = "netport-login"; // the first record, if it starts "PASS "
constexpr char LOG_NETPORT_LINE[] = "netport-line";   // every other record

// The password itself never appears: only whether it matched.
inline std::string RConAuthLogLine(int32_t id, int32_t size, bool passwordMatches)
{
    return std::string(LOG_RCON_AUTH) + " id=" + std::to_string(id) +
           " size=" + std::to_string(size) +
           " password=" + (passwordMatches ? "match" : "mismatch");
}

// A packet's fields as read, `body` its first string, up to where its whole
// bytes follow: what a test that knows the command it typed, but not how the
// program encodes it, waits for.
inline std::string RConPacketLogFields(int32_t id, int32_t type, int32_t size,
                                       const std::string& body)
{
    return std::string(LOG_RCON_PACKET) + " id=" + std::to_string(id) +
           " type=" + std::to_string(type) + " size=" + std::to_string(size) +
           " body=" + HexOf(body) + " hex=";
}

// `packet` is the whole packet as it came, size field included.
inline std::string RConPacketLogLine(int32_t id, int32_t type, int32_t size,
                                     const std::string& body, const std::string& packet)
{
    return RConPacketLogFields(id, type, size, body) + HexOf(packet);
}

inline std::string RConBadSizeLogLine(int32_t size)
{
    return std::string(LOG_RCON_BAD_SIZE) + " size=" + std::to_string(size);
}

// A Minecraft-like server reads each request with one read, which must hold
// exactly one whole packet of at most 1446 body bytes; anything else drops the
// connection. `packets`: the whole packets in that read; `bytes`: its length.
constexpr char LOG_RCON_READ_REJECTED[] = "rcon-read-rejected";

inline std::string RConReadRejectedLogLine(int packets, size_t bytes)
{
    return std::string(LOG_RCON_READ_REJECTED) + " packets=" + std::to_string(packets) +
           " bytes=" + std::to_string(bytes);
}

// The server starts refusing the peer's address for `seconds` (a wrong Rust
// password or a packet before its login, Conan's request limit), and closes
// at once every RCON connection from a refused address.
constexpr char LOG_RCON_REFUSING[] = "rcon-refusing";
constexpr char LOG_RCON_REFUSED[] = "rcon-refused";

inline std::string RConRefusingLogLine(int seconds)
{
    return std::string(LOG_RCON_REFUSING) + " seconds=" + std::to_string(seconds);
}

// `exact`: the record is exactly the login line for the server's password.
inline std::string NetportLoginLogLine(bool exact, bool passwordMatches)
{
    return std::string(LOG_NETPORT_LOGIN) + " exact=" + (exact ? "yes" : "no") +
           " password=" + (passwordMatches ? "match" : "mismatch");
}

// `record` runs up to and including its NUL.
inline std::string NetportLineLogLine(const std::string& record)
{
    return std::string(LOG_NETPORT_LINE) + " hex=" + HexOf(record);
}

// A text console (--console): each line the client sends before it is logged
// in is a password attempt, logged by whether it matched and by its line end
// as hex ("0a", "0d0a"); every later line is logged whole, line end included.
constexpr char LOG_CONSOLE_LOGIN[] = "console-login";
constexpr char LOG_CONSOLE_LINE[] = "console-line";

inline std::string ConsoleLoginLogLine(const std::string& lineEnd, bool passwordMatches)
{
    return std::string(LOG_CONSOLE_LOGIN) + " end=" + HexOf(lineEnd) +
           " password=" + (passwordMatches ? "match" : "mismatch");
}

inline std::string ConsoleLineLogLine(const std::string& line)
{
    return std::string(LOG_CONSOLE_LINE) + " hex=" + HexOf(line);
}

// Whom a kick or a ban removed: the id as the command gave it, the player's
// user id (the game's small number), and the name as hex of its UTF-8 bytes
// (names hold spaces, quotes and commas).
constexpr char LOG_PLAYER_KICKED[] = "player-kicked";
constexpr char LOG_PLAYER_BANNED[] = "player-banned";

inline std::string PlayerRemovedLogLine(const char* event, const std::string& id, int userId,
                                        const std::string& name)
{
    return std::string(event) + " id=" + id + " userid=" + std::to_string(userId) +
           " name=" + HexOf(name);
}

// How a long answer ended: the client went away during it, or it was sent
// whole (test_flood reached its cap; --auth slow wrote its last byte).
constexpr char LOG_FLOOD_PEER_GONE[] = "flood-ended peer=gone";
constexpr char LOG_FLOOD_CAP_REACHED[] = "flood-ended peer=stayed";
constexpr char LOG_SLOW_AUTH_PEER_GONE[] = "slow-auth-ended peer=gone";
constexpr char LOG_SLOW_AUTH_SENT[] = "slow-auth-ended peer=stayed";

class EventLog
{
public:
    // Without a path every line is dropped.
    explicit EventLog(const std::string& path);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool IsOk() const { return m_path.empty() || m_file; }
    void Write(const std::string& line);

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    std::mutex m_mutex;
};
