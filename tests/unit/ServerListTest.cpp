// servers.txt as the start-up reads it: bytes from disk split into lines, then
// each line taken as host, port, mode and name, or skipped and counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/ServerList.h"
#include "console/StartupFiles.h"

namespace
{
struct Expected
{
    const char* host;
    const char* port;
    bool rconMode;
    wxString name;
};

struct ServerListCase
{
    const char* what;
    std::string bytes;
    std::vector<Expected> servers;
    size_t skippedLines;
    size_t firstSkippedLine;
};

void PrintTo(const ServerListCase& c, std::ostream* out)
{
    *out << c.what;
}

class ServerListTable : public testing::TestWithParam<ServerListCase>
{
};

TEST_P(ServerListTable, ReadsServersAndCountsSkippedLines)
{
    const ServerListCase& c = GetParam();
    const ServerList list = ReadServerList(SplitTextFileLines(c.bytes));
    ASSERT_EQ(list.servers.size(), c.servers.size());
    for (size_t i = 0; i < c.servers.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.servers[i].host, c.servers[i].host);
        EXPECT_EQ(list.servers[i].port, c.servers[i].port);
        EXPECT_EQ(list.servers[i].rconMode, c.servers[i].rconMode);
        EXPECT_EQ(list.servers[i].name, c.servers[i].name);
    }
    EXPECT_EQ(list.skippedLines, c.skippedLines);
    EXPECT_EQ(list.firstSkippedLine, c.firstSkippedLine);
}

const wxString UTF8_NAME = wxString::FromUTF8("M\xC3\xBCnchen \xE2\x98\x85 Public");

INSTANTIATE_TEST_SUITE_P(
    Lines, ServerListTable,
    testing::Values(ServerListCase{"one of each mode",
                                   "192.0.2.10 27015 rcon EU 1 Public\n"
                                   "game.example.org 27016 netport US West\n",
                                   {{"192.0.2.10", "27015", true, "EU 1 Public"},
                                    {"game.example.org", "27016", false, "US West"}},
                                   0,
                                   0},
                    ServerListCase{"notes and blank lines",
                                   "# host port mode name\n\n   \n  # indented note\nh 1 rcon A\n",
                                   {{"h", "1", true, "A"}},
                                   0,
                                   0},
                    ServerListCase{"runs of blanks and tabs, inner blanks of the name kept",
                                   "\t h \t 27015\t\trcon  \t EU  1 \t Public \t \n",
                                   {{"h", "27015", true, wxString("EU  1 \t Public")}},
                                   0,
                                   0},
                    ServerListCase{"UTF-8 name",
                                   "h 27015 rcon M\xC3\xBCnchen \xE2\x98\x85 Public\n",
                                   {{"h", "27015", true, UTF8_NAME}},
                                   0,
                                   0},
                    ServerListCase{"port as on config.txt: leading digits or a service name",
                                   "h 27015x netport A\nh rcon rcon B\n",
                                   {{"h", "27015x", false, "A"}, {"h", "rcon", true, "B"}},
                                   0,
                                   0},
                    ServerListCase{"missing fields",
                                   "h 27015 rcon\nh 27015\nh\nh 27015 rcon    \nok 1 rcon Fine\n",
                                   {{"ok", "1", true, "Fine"}},
                                   4,
                                   1},
                    ServerListCase{"unknown mode, case counts",
                                   "a 1 rcon A\nh 1 telnet B\nh 1 RCON C\n",
                                   {{"a", "1", true, "A"}},
                                   2,
                                   2},
                    ServerListCase{
                        "bad ports",
                        "a 1 rcon A\n\nh 65536 rcon B\nh -5 rcon C\nh +5 rcon D\nh 65535 rcon E\n",
                        {{"a", "1", true, "A"}, {"h", "65535", true, "E"}},
                        3,
                        3},
                    ServerListCase{"CR LF line ends",
                                   "a 1 rcon A\r\nb 2 netport B\r\n",
                                   {{"a", "1", true, "A"}, {"b", "2", false, "B"}},
                                   0,
                                   0},
                    ServerListCase{"UTF-8 byte-order mark",
                                   "\xEF\xBB\xBF"
                                   "a 1 rcon A\n",
                                   {{"a", "1", true, "A"}},
                                   0,
                                   0},
                    ServerListCase{"UTF-16 LE with its mark, as Windows editors save \"Unicode\"",
                                   std::string("\xFF\xFE"
                                               "a\0 \0001\0 \0r\0c\0o\0n\0 \0\xE9\0\r\0\n\0",
                                               26),
                                   {{"a", "1", true, wxString(L"\u00E9")}},
                                   0,
                                   0}));

TEST(ServerList, TakesAtMostAHundredServers)
{
    std::string bytes = "bad line\n";
    for (int i = 1; i <= 105; ++i)
        bytes += "h " + std::to_string(i) + " rcon Server " + std::to_string(i) + "\n";
    bytes += "also bad\n";
    const ServerList list = ReadServerList(SplitTextFileLines(bytes));
    ASSERT_EQ(list.servers.size(), 100u);
    EXPECT_EQ(list.servers.front().name, "Server 1");
    EXPECT_EQ(list.servers.back().name, "Server 100");
    // The lines after the hundredth server are not read at all.
    EXPECT_EQ(list.skippedLines, 1u);
    EXPECT_EQ(list.firstSkippedLine, 1u);
}

TEST(ServerList, SkippedLinesText)
{
    ServerList list;
    EXPECT_EQ(SkippedServerLinesText(list), "");
    list.skippedLines = 1;
    list.firstSkippedLine = 4;
    EXPECT_EQ(SkippedServerLinesText(list),
              "servers.txt: line 4 skipped (host, port, rcon or netport, name).");
    list.skippedLines = 3;
    EXPECT_EQ(SkippedServerLinesText(list), "servers.txt: 3 lines skipped, the first is line 4 "
                                            "(host, port, rcon or netport, name).");
}

TEST(ServerList, MenuLabelShowsNameAddressAndModeAsWritten)
{
    const ListedServer rcon{"192.0.2.10", "27015", true, "Tom & Jerry\tEU"};
    EXPECT_EQ(ServerMenuLabel(rcon, "Ctrl+1"), "Tom && Jerry EU  (192.0.2.10:27015 rcon)\tCtrl+1");
    const ListedServer netport{"h", "27016", false, "Ten"};
    EXPECT_EQ(ServerMenuLabel(netport, ""), "Ten  (h:27016 netport)");
}
} // namespace
