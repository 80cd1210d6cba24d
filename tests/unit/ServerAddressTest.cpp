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
        {"-1", false, 0},
        {"http", true, 80}, // a service name from the system's list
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

TEST(ServerAddress, RefusedHostLeavesNoUsableAnswerEvenWithAnEarlierAddress)
{
    wxIPV4address address;
    ASSERT_TRUE(SetServerHost(address, "127.0.0.2"));
    EXPECT_FALSE(SetServerHost(address, "300.1.1.1"));
    EXPECT_FALSE(SetServerHost(address, std::string(64, 'x') + ".invalid"));
}
