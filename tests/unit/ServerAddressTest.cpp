// Host and port lines as config.txt and the Connect dialogs give them.
#include <gtest/gtest.h>

#include "console/ServerAddress.h"

namespace
{
struct PortCase
{
    const char* line;
    bool usable;
    unsigned short port;
};

struct HostCase
{
    const char* host;
    bool usable;
};
} // namespace

TEST(ServerAddress, PortLineIsAServiceNameOrItsLeadingDigits)
{
    const PortCase cases[] = {
        {"27015", true, 27015},   {"27015 ", true, 27015},
        {"27015\t", true, 27015}, {"27015 # rcon port", true, 27015},
        {"00080x", true, 80},     {"65535", true, 65535},
        {"65536", false, 0},      {"", false, 0},
        {" 27015", false, 0},     {"port", false, 0},
        {"-1", false, 0},         {"http", true, 80}, // a service name from the system's list
    };
    for (const PortCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        wxIPV4address address;
        EXPECT_EQ(SetServerPort(address, c.line), c.usable);
        if (c.usable)
        {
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
    wxIPV4address address;
    EXPECT_FALSE(SetServerHost(address, "000.000.000.000"));
}

TEST(ServerAddress, RefusedHostLeavesNoUsableAnswerEvenWithAnEarlierAddress)
{
    wxIPV4address address;
    ASSERT_TRUE(SetServerHost(address, "127.0.0.2"));
    EXPECT_FALSE(SetServerHost(address, "300.1.1.1"));
    EXPECT_FALSE(SetServerHost(address, std::string(64, 'x') + ".invalid"));
}
