// Every console word is found and described whole; and the table tests the
// games' own files fill with their rows (GameKindTables.h).
#include "GameKindTables.h"

#include <cstring>

namespace
{
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::string Utf8(const char* text)
{
    return text ? text : "(none)";
}
} // namespace

TEST_P(ListAnswerTable, ReadsLabelsAndEntries)
{
    const ListCase& c = GetParam();
    const StatusAnswer answer = c.kind->readList(ShownText(*c.kind, c.answer));
    EXPECT_EQ(Utf8(answer.hostnameLine), Utf8(c.hostname));
    EXPECT_EQ(Utf8(answer.mapLine), Utf8(c.map));
    EXPECT_EQ(Utf8(answer.playersLine), Utf8(c.players));
    ASSERT_EQ(answer.players.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i)
    {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(Utf8(answer.players[i].id), Utf8(c.entries[i].id));
        EXPECT_EQ(Utf8(answer.players[i].shown), Utf8(c.entries[i].shown));
        EXPECT_EQ(Utf8(answer.players[i].banId), Utf8(c.entries[i].banId));
        EXPECT_EQ(Utf8(answer.players[i].name), Utf8(c.entries[i].name));
    }
}

TEST_P(PreparedCommandTable, PreparesKickAndBan)
{
    const PreparedCase& c = GetParam();
    const CommandLine untouched{"typed ", "by hand"};
    CommandLine kick = untouched;
    CommandLine ban = untouched;
    EXPECT_EQ(c.kind->prepareKick(c.player, kick), c.kicks);
    EXPECT_EQ(c.kind->prepareBan(c.player, ban), c.bans);
    const CommandLine& wantedKick = c.kicks ? c.kick : untouched;
    const CommandLine& wantedBan = c.bans ? c.ban : untouched;
    EXPECT_EQ(Utf8(kick.command) + "|" + Utf8(kick.argument),
              Utf8(wantedKick.command) + "|" + Utf8(wantedKick.argument));
    EXPECT_EQ(Utf8(ban.command) + "|" + Utf8(ban.argument),
              Utf8(wantedBan.command) + "|" + Utf8(wantedBan.argument));
}

TEST_P(ShownTextTable, RemovesFormatCodes)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(Utf8(ShownText(*c.kind, c.text)), Utf8(c.shown));
}

TEST_P(ConsoleLoginTable, ReadsTheServersWords)
{
    const LoginCase& c = GetParam();
    ConsoleLoginWatch watch(c.kind->console);
    ConsoleLoginWatch::Step step = ConsoleLoginWatch::Step::Waiting;
    for (const std::string& piece : c.serverText)
        step = watch.Feed(piece);
    EXPECT_EQ(step, c.last);
}

namespace
{
struct WordCase
{
    const char* word;
    const char* title;
    Transport transport;
    const char* listCommand;
};

void PrintTo(const WordCase& c, std::ostream* out)
{
    *out << c.word;
}

class ConsoleWordTable : public testing::TestWithParam<WordCase>
{
};

const WordCase WORDS[] = {
    {"rcon", "rcon Mode", Transport::RConPackets, "status"},
    {"netport", nullptr, Transport::TextConsole, "status"},
    {"minecraft", "Minecraft", Transport::RConPackets, "list"},
    {"rust", "Rust", Transport::RConPackets, "status"},
    {"squad", "Squad", Transport::RConPackets, "ListPlayers"},
    {"zomboid", "Project Zomboid", Transport::RConPackets, "players"},
    {"conan", "Conan Exiles", Transport::RConPackets, "ListPlayers"},
    {"ark", "ARK", Transport::RConPackets, "ListPlayers"},
    {"palworld", "Palworld", Transport::RConPackets, "ShowPlayers"},
    {"factorio", "Factorio", Transport::RConPackets, "/players online"},
    {"teeworlds", "Teeworlds", Transport::TextConsole, "status"},
    {"ddnet", "DDNet", Transport::TextConsole, "status"},
    {"7dtd", "7 Days to Die", Transport::TextConsole, "lp"},
};

TEST_P(ConsoleWordTable, IsFoundAndDescribedWhole)
{
    const WordCase& c = GetParam();
    const ConsoleKind* kind = FindConsoleKind(c.word);
    ASSERT_NE(kind, nullptr);
    EXPECT_STREQ(kind->word, c.word);
    EXPECT_EQ(Utf8(kind->title), Utf8(c.title));
    EXPECT_EQ(kind->transport, c.transport);
    EXPECT_STREQ(kind->listCommand, c.listCommand);
    EXPECT_NE(kind->readList, nullptr);
    EXPECT_NE(kind->prepareKick, nullptr);
    EXPECT_NE(kind->prepareBan, nullptr);
    ASSERT_NE(kind->kickRefused, nullptr);
    ASSERT_NE(kind->banRefused, nullptr);
    EXPECT_GT(std::strlen(kind->kickRefused), 0u);
    EXPECT_GT(std::strlen(kind->banRefused), 0u);
}

INSTANTIATE_TEST_SUITE_P(Words, ConsoleWordTable, testing::ValuesIn(WORDS));

// A kind without a row above would go untested.
TEST(ConsoleKinds, EveryKindHasAWordOfTheTable)
{
    for (const ConsoleKind* kind : ConsoleKinds())
    {
        bool listed = false;
        for (const WordCase& c : WORDS)
            listed = listed || std::strcmp(c.word, kind->word) == 0;
        EXPECT_TRUE(listed) << kind->word;
    }
}

TEST(ConsoleKinds, WordsMatchExactly)
{
    EXPECT_EQ(FindConsoleKind("Minecraft"), nullptr);
    EXPECT_EQ(FindConsoleKind("minecraft "), nullptr);
    EXPECT_EQ(FindConsoleKind(""), nullptr);
}
} // namespace
