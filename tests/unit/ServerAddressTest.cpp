// Host and port lines as config.txt and the Connect dialogs give them.
#include <gtest/gtest.h>

#include "config/ServerAddress.h"

namespace
{
// One port line and what SetServerPort should make of it.
struct PortCase
{
    const char* line;
    bool usable;
    // Compared only when the line is usable, so refused rows leave it at zero.
    unsigned short port = 0;
};

struct HostCase
{
    const char* host;
    bool usable;
};
} // namespace

TEST(ServerAddress, PortLineIsAServiceNameOrItsLeadingDigits)
{
    // Digits are read up to the first non-digit, so "00080x" gives 80 and a trailing note is
    // ignored. A leading blank, a sign or a value above 65535 refuses the line, and a word is
    // looked up as a service name.
    const PortCase cases[] = {
        {.line = "27015", .usable = true, .port = 27015},
        {.line = "27015 ", .usable = true, .port = 27015},
        {.line = "27015\t", .usable = true, .port = 27015},
        {.line = "27015 # rcon port", .usable = true, .port = 27015},
        {.line = "00080x", .usable = true, .port = 80},
        {.line = "65535", .usable = true, .port = 65535},
        {.line = "65536", .usable = false},
        {.line = "", .usable = false},
        {.line = " 27015", .usable = false},
        {.line = "port", .usable = false},
        {.line = "-1", .usable = false},
        {.line = "http", .usable = true, .port = 80}, // a service name from the system's list
    };
    for (const PortCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        wxIPV4address address;
        EXPECT_EQ(SetServerPort(address, c.line), c.usable);
        if (c.usable)
        {
            // A refused line may leave any port behind, so the port is checked only after success.
            EXPECT_EQ(address.Service(), c.port);
        }
    }
}

TEST(ServerAddress, HostIsADottedAddressOrAName)
{
    const HostCase cases[] = {
        {"127.0.0.1", true}, {"localhost", true},  {"", false},       {"300.1.1.1", false},
        {"1.2.3", false},    {"1.2.3.4.5", false}, {"1..2.3", false}, {"0.0.0.0", false},
    };
    for (const HostCase& c : cases)
    {
        SCOPED_TRACE(c.host);
        wxIPV4address address;
        EXPECT_EQ(SetServerHost(address, c.host), c.usable);
    }
}

// Each part of a dotted address is decimal, leading zeros or not: the
// address used is the one an admin reads in it.
TEST(ServerAddress, ZeroPaddedPartsAreDecimal)
{
    // Each part is read as decimal whatever its leading zeros, so "010" gives 10 and "08" gives 8.
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.010", "127.0.0.10"},    {"192.168.001.010", "192.168.1.10"},
        {"010.000.000.001", "10.0.0.1"},  {"127.0.0.08", "127.0.0.8"},
        {"127.000.000.001", "127.0.0.1"},
    };
    for (const auto& [host, dotted] : cases)
    {
        SCOPED_TRACE(host);
        wxIPV4address address;
        ASSERT_TRUE(SetServerHost(address, host));
        EXPECT_EQ(address.IPAddress(), dotted);
    }
    // All-zero parts, padded or not, are refused like 0.0.0.0.
    wxIPV4address address;
    EXPECT_FALSE(SetServerHost(address, "000.000.000.000"));
}

// An address set by an earlier call does not make a later refused host succeed: both the
// out-of-range part and the name that does not resolve return false.
TEST(ServerAddress, RefusedHostLeavesNoUsableAnswerEvenWithAnEarlierAddress)
{
    wxIPV4address address;
    ASSERT_TRUE(SetServerHost(address, "127.0.0.2"));
    EXPECT_FALSE(SetServerHost(address, "300.1.1.1"));
    EXPECT_FALSE(SetServerHost(address, std::string(64, 'x') + ".invalid"));
}

// The host dialog takes "host:port" and "[IPv6]:port"; the host part is then
// held to the same rules as a host alone.
TEST(ServerAddress, TypedHostSplitsOffItsPort)
{
    // Each row gives what was typed, the host and port it should split into, and whether it is
    // taken as IPv6.
    const struct
    {
        const char* typed;
        const char* host;
        const char* port;
        bool ipv6;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1", "", false},
        {"127.0.0.1:27015", "127.0.0.1", "27015", false},
        {"game.example.org:25575", "game.example.org", "25575", false},
        {"10.1:27015", "10.1", "27015", false},
        {"host:", "host:", "", false},
        {"host:rcon", "host:rcon", "", false},
        {"[::1]:27015", "::1", "27015", true},
        {"[2001:db8::5]", "2001:db8::5", "", true},
        {"2001:db8::5", "2001:db8::5", "", true},
    };
    // A colon followed by nothing or by a non-digit keeps the whole text as the host. A bare IPv6
    // literal, with its several colons, is also kept whole as the host, with no port split off.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const TypedHost typed = SplitTypedHost(c.typed);
        EXPECT_EQ(typed.host, c.host);
        EXPECT_EQ(typed.port, c.port);
        EXPECT_EQ(typed.ipv6, c.ipv6);
    }
    // The host part of "10.1:27015" is still no address.
    wxIPV4address address;
    // Splitting checks no address: the two-part "10.1" comes out as the host and is still refused.
    EXPECT_FALSE(SetServerHost(address, SplitTypedHost("10.1:27015").host));
}

TEST(ServerAddress, OnlyIPv6AddressesAreTakenAsIPv6)
{
    // Only real IPv6 literals pass: "::" is refused, as are a literal with a zone suffix, an IPv4
    // address and a name.
    const std::pair<const char*, bool> cases[] = {
        {"::1", true}, {"2001:db8::5", true}, {"::", false}, {"localhost", false},
        {"", false},   {"1.2.3.4", false},    {"fe80::1%eth0", false},
    };
    for (const auto& [literal, usable] : cases)
    {
        SCOPED_TRACE(literal);
        wxIPV6address address;
        EXPECT_EQ(SetServerHostV6(address, literal), usable);
    }
}
