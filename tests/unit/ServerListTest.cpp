// servers.txt as the start-up reads it: bytes from disk split into lines, then
// each line taken as host, port, console word and name, or skipped and
// counted; and the menu entries made of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ServerList.h"
#include "config/StartupFiles.h"
#include "games/ConsoleKind.h"

namespace
{
// One server the list should hold. The port is the text as written, such as "27015x" or "rcon",
// and the kind is compared by address with the object its accessor returns.
struct Expected
{
    const char* host;
    const char* port;
    const ConsoleKind* kind;
    wxString name;
};

// The bytes are the file as on disk. firstSkippedLine counts lines from 1, blank and note lines
// included, and stays 0 when nothing is skipped.
struct ServerListCase
{
    const char* what;
    std::string bytes;
    std::vector<Expected> servers;
    size_t skippedLines;
    size_t firstSkippedLine;
};

// Prints only the case name, so a failing row is named and its raw bytes are not dumped.
void PrintTo(const ServerListCase& c, std::ostream* out)
{
    *out << c.what;
}

class ServerListTable : public testing::TestWithParam<ServerListCase>
{
};

// Runs the same two steps as start-up: SplitTextFileLines handles byte-order marks, UTF-16 and
// line ends, then ReadServerList takes each line.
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
        // On a mismatch, prints the word of the kind that was read.
        EXPECT_EQ(list.servers[i].kind, c.servers[i].kind) << list.servers[i].kind->word;
        EXPECT_EQ(list.servers[i].name, c.servers[i].name);
    }
    EXPECT_EQ(list.skippedLines, c.skippedLines);
    EXPECT_EQ(list.firstSkippedLine, c.firstSkippedLine);
}

// Kinds are compared by pointer, which works only because each accessor gives the same object on
// every call.
const ConsoleKind* const RCON = &RConKind();
const ConsoleKind* const NETPORT = &NetportKind();

// The name the UTF-8 row must decode to; it matches only if the file's bytes are decoded as UTF-8.
const wxString UTF8_NAME = wxString::FromUTF8("M\xC3\xBCnchen \xE2\x98\x85 Public");

// After host, port and console word, the rest of the line is the name, with outer blanks and tabs
// trimmed and inner ones kept. Blank lines and lines whose first non-blank is '#' are neither
// servers nor skipped. A line with no name is skipped, even when blanks follow the word. The word
// must match case exactly. Ports 0, 00 and 0x, signs and values over 65535 are skipped. The UTF-16
// bytes are given with their length, since they hold NULs.
INSTANTIATE_TEST_SUITE_P(
    Lines, ServerListTable,
    testing::Values(
        ServerListCase{
            .what = "rcon and netport",
            .bytes = "192.0.2.10 27015 rcon EU 1 Public\n"
                     "game.example.org 27016 netport US West\n",
            .servers =
                {{.host = "192.0.2.10", .port = "27015", .kind = RCON, .name = "EU 1 Public"},
                 {.host = "game.example.org", .port = "27016", .kind = NETPORT, .name = "US West"}},
            .skippedLines = 0,
            .firstSkippedLine = 0},
        ServerListCase{.what = "notes and blank lines",
                       .bytes = "# host port mode name\n\n   \n  # indented note\nh 1 rcon A\n",
                       .servers = {{.host = "h", .port = "1", .kind = RCON, .name = "A"}},
                       .skippedLines = 0,
                       .firstSkippedLine = 0},
        ServerListCase{
            .what = "runs of blanks and tabs, inner blanks of the name kept",
            .bytes = "\t h \t 27015\t\trcon  \t EU  1 \t Public \t \n",
            .servers =
                {{.host = "h", .port = "27015", .kind = RCON, .name = wxString("EU  1 \t Public")}},
            .skippedLines = 0,
            .firstSkippedLine = 0},
        ServerListCase{.what = "UTF-8 name",
                       .bytes = "h 27015 rcon M\xC3\xBCnchen \xE2\x98\x85 Public\n",
                       .servers = {{.host = "h", .port = "27015", .kind = RCON, .name = UTF8_NAME}},
                       .skippedLines = 0,
                       .firstSkippedLine = 0},
        ServerListCase{.what = "port as on config.txt: leading digits or a service name",
                       .bytes = "h 27015x netport A\nh rcon rcon B\n",
                       .servers = {{.host = "h", .port = "27015x", .kind = NETPORT, .name = "A"},
                                   {.host = "h", .port = "rcon", .kind = RCON, .name = "B"}},
                       .skippedLines = 0,
                       .firstSkippedLine = 0},
        ServerListCase{.what = "missing fields",
                       .bytes = "h 27015 rcon\nh 27015\nh\nh 27015 rcon    \nok 1 rcon Fine\n",
                       .servers = {{.host = "ok", .port = "1", .kind = RCON, .name = "Fine"}},
                       .skippedLines = 4,
                       .firstSkippedLine = 1},
        ServerListCase{.what = "unknown console word, case counts",
                       .bytes = "a 1 rcon A\nh 1 telnet B\nh 1 RCON C\n",
                       .servers = {{.host = "a", .port = "1", .kind = RCON, .name = "A"}},
                       .skippedLines = 2,
                       .firstSkippedLine = 2},
        ServerListCase{
            .what = "bad ports",
            .bytes = "a 1 rcon A\n\nh 65536 rcon B\nh -5 rcon C\nh +5 rcon D\nh 65535 rcon E\n",
            .servers = {{.host = "a", .port = "1", .kind = RCON, .name = "A"},
                        {.host = "h", .port = "65535", .kind = RCON, .name = "E"}},
            .skippedLines = 3,
            .firstSkippedLine = 3},
        ServerListCase{.what = "port 0 names no server",
                       .bytes = "h 0 rcon A\nh 00 rcon B\nh 0x netport C\nh 10 rcon D\n",
                       .servers = {{.host = "h", .port = "10", .kind = RCON, .name = "D"}},
                       .skippedLines = 3,
                       .firstSkippedLine = 1},
        ServerListCase{.what = "CR LF line ends",
                       .bytes = "a 1 rcon A\r\nb 2 netport B\r\n",
                       .servers = {{.host = "a", .port = "1", .kind = RCON, .name = "A"},
                                   {.host = "b", .port = "2", .kind = NETPORT, .name = "B"}},
                       .skippedLines = 0,
                       .firstSkippedLine = 0},
        ServerListCase{.what = "UTF-8 byte-order mark",
                       .bytes = "\xEF\xBB\xBF"
                                "a 1 rcon A\n",
                       .servers = {{.host = "a", .port = "1", .kind = RCON, .name = "A"}},
                       .skippedLines = 0,
                       .firstSkippedLine = 0},
        ServerListCase{
            .what = "UTF-16 LE with its mark, as Windows editors save \"Unicode\"",
            .bytes = std::string("\xFF\xFE"
                                 "a\0 \0001\0 \0r\0c\0o\0n\0 \0\xE9\0\r\0\n\0",
                                 26),
            .servers = {{.host = "a", .port = "1", .kind = RCON, .name = wxString(L"\u00E9")}},
            .skippedLines = 0,
            .firstSkippedLine = 0}));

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

// Whatever games are described, each console word is taken in the mode
// column, and names its own kind.
TEST(ServerList, EveryConsoleWordInTheModeColumn)
{
    // One line per kind, in the order ConsoleKinds gives them; each word must be taken and the
    // servers must come back in that same order.
    std::string bytes;
    for (const ConsoleKind* kind : ConsoleKinds())
        bytes += std::string("192.0.2.10 27015 ") + kind->word + " Server " + kind->word + "\n";
    const ServerList list = ReadServerList(SplitTextFileLines(bytes));
    EXPECT_EQ(list.skippedLines, 0u);
    ASSERT_EQ(list.servers.size(), ConsoleKinds().size());
    for (size_t i = 0; i < list.servers.size(); ++i)
    {
        EXPECT_EQ(list.servers[i].kind, ConsoleKinds()[i]) << ConsoleKinds()[i]->word;
        EXPECT_EQ(list.servers[i].name, wxString("Server ") + ConsoleKinds()[i]->word);
    }
}

TEST(ServerList, SkippedLinesText)
{
    // An empty list gives no text; one skipped line names its line, and several give the count and
    // the first line.
    ServerList list;
    EXPECT_EQ(SkippedServerLinesText(list), "");
    list.skippedLines = 1;
    list.firstSkippedLine = 4;
    EXPECT_EQ(SkippedServerLinesText(list),
              "servers.txt: line 4 skipped (host, port, console word, name).");
    list.skippedLines = 3;
    EXPECT_EQ(SkippedServerLinesText(list), "servers.txt: 3 lines skipped, the first is line 4 "
                                            "(host, port, console word, name).");
}

// The first nine entries carry Ctrl+1 to Ctrl+9; '&' and tabs of the name
// show as written instead of making a mnemonic or an accelerator.
TEST(ServerList, MenuLabelShowsNameAddressWordAndKey)
{
    // The label doubles '&' so the menu shows it as written, turns the tab in the name into a
    // space, and adds two spaces, then host:port and the word in parentheses. Indexes 0 to 8 add a
    // tab and Ctrl+N with N equal to index + 1, so index 8 gives Ctrl+9; index 9 and above get no
    // key.
    const ListedServer rcon{
        .host = "192.0.2.10", .port = "27015", .kind = RCON, .name = "Tom & Jerry\tEU"};
    const ListedServer netport{.host = "h", .port = "27016", .kind = NETPORT, .name = "Ten"};
    struct Case
    {
        const ListedServer& server;
        size_t index;
        wxString label;
    };
    const Case cases[] = {
        {rcon, 0, "Tom && Jerry EU  (192.0.2.10:27015 rcon)\tCtrl+1"},
        {netport, 1, "Ten  (h:27016 netport)\tCtrl+2"},
        {netport, 8, "Ten  (h:27016 netport)\tCtrl+9"},
        {netport, 9, "Ten  (h:27016 netport)"},
        {rcon, 99, "Tom && Jerry EU  (192.0.2.10:27015 rcon)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerMenuLabel(c.server, c.index), c.label) << c.index;
}
} // namespace
