// Every console word is found and described whole; and the table tests the
// games' own files fill with their rows (GameKindTables.h).
#include "GameKindTables.h"

#include <cstring>
#include <variant>

namespace
{
// Turns a wxString into UTF-8 bytes, so each EXPECT_EQ below compares and prints both sides as
// std::string, whatever type the field has.
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// A null C string becomes "(none)" instead of a std::string built from nullptr, so a kind with no
// title compares equal to a row whose title is nullptr.
std::string Utf8(const char* text)
{
    return text ? text : "(none)";
}
} // namespace

TEST_P(ListAnswerTable, ReadsLabelsAndEntries)
{
    const ListCase& c = GetParam();
    // The answer goes through ShownText before readList, so a row may hold the game's format codes
    // and still expect the labels and entries without them.
    const StatusAnswer answer = c.kind->readList(ShownText(*c.kind, c.answer));
    EXPECT_EQ(Utf8(answer.hostnameLine), Utf8(c.hostname));
    EXPECT_EQ(Utf8(answer.mapLine), Utf8(c.map));
    EXPECT_EQ(Utf8(answer.playersLine), Utf8(c.players));
    // ASSERT rather than EXPECT, because on a count mismatch the loop below would index past the
    // shorter vector.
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
    const PreparedCommand kick = Prepare(c.kind->kick, c.player);
    const PreparedCommand ban = Prepare(c.kind->ban, c.player);
    EXPECT_EQ(kick.refusal, c.kickRefusal);
    EXPECT_EQ(ban.refusal, c.banRefusal);
    // Command and argument are joined with "|" so one message shows both halves. A blank moved
    // across the split still fails, for example "kick" with " Alice" against "kick " with "Alice".
    EXPECT_EQ(Utf8(kick.line.command) + "|" + Utf8(kick.line.argument),
              Utf8(c.kick.command) + "|" + Utf8(c.kick.argument));
    EXPECT_EQ(Utf8(ban.line.command) + "|" + Utf8(ban.line.argument),
              Utf8(c.ban.command) + "|" + Utf8(c.ban.argument));
}

TEST_P(ShownTextTable, RemovesFormatCodes)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(Utf8(ShownText(*c.kind, c.text)), Utf8(c.shown));
}

TEST_P(ConsoleLoginTable, ReadsTheServersWords)
{
    const LoginCase& c = GetParam();
    // Only a text console has a login to watch. The ASSERT ends the test before std::get would
    // throw std::bad_variant_access on an RCon kind.
    ASSERT_TRUE(std::holds_alternative<TextConsoleDialect>(c.kind->dialect));
    ConsoleLoginWatch watch(std::get<TextConsoleDialect>(c.kind->dialect));
    ConsoleLoginWatch::Step step = ConsoleLoginWatch::Step::Waiting;
    // Every piece is fed in order, but only the step returned for the last one is compared.
    for (const std::string& piece : c.serverText)
        step = watch.Feed(piece);
    EXPECT_EQ(step, c.last);
}

namespace
{
// The transport a kind's dialect chooses.
enum class Speaks
{
    RConPackets,
    TextConsole
};

Speaks SpeaksBy(const Dialect& dialect)
{
    // Any dialect other than RConDialect counts as a text console.
    return std::holds_alternative<RConDialect>(dialect) ? Speaks::RConPackets : Speaks::TextConsole;
}

struct WordCase
{
    const char* word;
    const char* title;
    Speaks speaks;
    StatusWords words;
    const char* listCommand;
};

void PrintTo(const WordCase& c, std::ostream* out)
{
    *out << c.word;
}

class ConsoleWordTable : public testing::TestWithParam<WordCase>
{
};

// One row per console word. The netport row expects a kind with no title, which reaches the
// comparison as "(none)" through Utf8.
const WordCase WORDS[] = {
    {"rcon", "rcon Mode", Speaks::RConPackets, StatusWords::RCon, "status"},
    {"netport", nullptr, Speaks::TextConsole, StatusWords::UnansweredLogin, "status"},
    {"minecraft", "Minecraft", Speaks::RConPackets, StatusWords::RCon, "list"},
    {"rust", "Rust", Speaks::RConPackets, StatusWords::RCon, "status"},
    {"squad", "Squad", Speaks::RConPackets, StatusWords::RCon, "ListPlayers"},
    {"zomboid", "Project Zomboid", Speaks::RConPackets, StatusWords::RCon, "players"},
    {"conan", "Conan Exiles", Speaks::RConPackets, StatusWords::RCon, "ListPlayers"},
    {"ark", "ARK", Speaks::RConPackets, StatusWords::RCon, "ListPlayers"},
    {"palworld", "Palworld", Speaks::RConPackets, StatusWords::RCon, "ShowPlayers"},
    {"factorio", "Factorio", Speaks::RConPackets, StatusWords::RCon, "/players online"},
    {"teeworlds", "Teeworlds", Speaks::TextConsole, StatusWords::AnsweredLogin, "status"},
    {"ddnet", "DDNet", Speaks::TextConsole, StatusWords::AnsweredLogin, "status"},
    {"7dtd", "7 Days to Die", Speaks::TextConsole, StatusWords::AnsweredLogin, "lp"},
};

TEST_P(ConsoleWordTable, IsFoundAndDescribedWhole)
{
    const WordCase& c = GetParam();
    const ConsoleKind* kind = FindConsoleKind(c.word);
    ASSERT_NE(kind, nullptr);
    EXPECT_STREQ(kind->word, c.word);
    EXPECT_EQ(Utf8(kind->title), Utf8(c.title));
    EXPECT_EQ(SpeaksBy(kind->dialect), c.speaks);
    EXPECT_EQ(kind->words, c.words);
    EXPECT_STREQ(kind->listCommand, c.listCommand);
    EXPECT_NE(kind->readList, nullptr);
    ASSERT_NE(kind->kickRefused, nullptr);
    ASSERT_NE(kind->banRefused, nullptr);
    // Each kind must give a non-empty refusal text for kick and for ban. The ASSERTs above keep
    // strlen off a null pointer.
    EXPECT_GT(std::strlen(kind->kickRefused), 0u);
    EXPECT_GT(std::strlen(kind->banRefused), 0u);
}

INSTANTIATE_TEST_SUITE_P(Words, ConsoleWordTable, testing::ValuesIn(WORDS));

// A kind without a row above would go untested.
TEST(ConsoleKinds, EveryKindHasAWordOfTheTable)
{
    // Each registered kind must have a row in WORDS, or the table test above would never check it.
    // Once a match is found, the || stops calling strcmp for the rest of the rows.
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
    // Lookup is exact: a different case, a trailing blank or an empty word finds no kind.
    EXPECT_EQ(FindConsoleKind("Minecraft"), nullptr);
    EXPECT_EQ(FindConsoleKind("minecraft "), nullptr);
    EXPECT_EQ(FindConsoleKind(""), nullptr);
}
} // namespace
