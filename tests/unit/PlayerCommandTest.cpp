// The preparer of Kick and Ban: every place a row can hold, and every reason
// it refuses to name a player.
#include "GameKindTables.h"

namespace
{
// Each row gives the command text, an argument template whose braced places are filled in, and
// then optionally a reason, a length and selector signs. The tests here use "why" for {reason},
// "60" or "1d" for {length}, and "@" as the selector sign.
const PlayerCommand bareWithReason = {"kick ", "{id} {reason}", "why"};
const PlayerCommand quotedId = {"kickuser ", "{quoted id}"};
const PlayerCommand byBanId = {"BanPlayer ", "{banId}"};
const PlayerCommand lengthFirst = {"banid ", "{length} {id}", nullptr, "60"};
const PlayerCommand quotedBanIdAndLength = {"AdminBan ", "{quoted banId} {quoted length} {reason}",
                                            "why", "1d"};
// {recorded name} is written quoted. The case below expects quotes, backslashes and control
// characters removed from it rather than refused.
const PlayerCommand recordedName = {"banid ", "{id} {recorded name} {quoted reason}", "why"};
const PlayerCommand withSelectors = {"kick ", "{id}", nullptr, nullptr, "@"};
// The template has no id place at all, so preparing it is refused with NoId even for a player with
// an id.
const PlayerCommand namingNobody = {"say ", "{reason}", "hello"};
// {colour} is no known place. The expected line keeps it literally rather than refusing.
const PlayerCommand unknownPlace = {"kick ", "{id} {colour}"};

// `rule` is a reference, so every case must name a row that outlives the test table, as the
// namespace-scope constants do. The defaults mean an empty player, an empty line and no refusal.
struct PrepareCase
{
    const char* what = "";
    const PlayerCommand& rule;
    PlayerEntry player = {};
    CommandLine line = {};
    PrepareRefusal refusal = PrepareRefusal::None;
};

// Gives gtest the case's description in place of a byte dump of the struct when a parameter is
// printed.
void PrintTo(const PrepareCase& c, std::ostream* out)
{
    *out << c.what;
}

class PrepareTable : public testing::TestWithParam<PrepareCase>
{
};

TEST_P(PrepareTable, NamesThePlayerOrSaysWhyNot)
{
    const PrepareCase& c = GetParam();
    const PreparedCommand prepared = Prepare(c.rule, c.player);
    EXPECT_EQ(prepared.refusal, c.refusal);
    // Command and argument are joined with "|" into one UTF-8 string, so a mismatch shows both
    // halves side by side. A refused case expects both to be empty.
    EXPECT_EQ(prepared.line.command.utf8_string() + "|" + prepared.line.argument.utf8_string(),
              c.line.command.utf8_string() + "|" + c.line.argument.utf8_string());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PrepareTable,
    testing::Values(PrepareCase{.what = "bare id and reason",
                                .rule = bareWithReason,
                                .player = Entry("7", "7 Alice"),
                                .line = {"kick ", "7 why"}},
                    PrepareCase{.what = "a quoted id keeps its blank",
                                .rule = quotedId,
                                .player = Entry("Bob Smith", "Bob Smith"),
                                .line = {"kickuser ", "\"Bob Smith\""}},
                    PrepareCase{.what = "the ban id, not the id",
                                .rule = byBanId,
                                .player = Entry("0", "Alice", "Alice#1000"),
                                .line = {"BanPlayer ", "Alice#1000"}},
                    PrepareCase{.what = "a length before the id",
                                .rule = lengthFirst,
                                .player = Entry("STEAM_1:0:42", "STEAM_1:0:42 \"Alice\""),
                                .line = {"banid ", "60 STEAM_1:0:42"}},
                    PrepareCase{.what = "a quoted ban id and length",
                                .rule = quotedBanIdAndLength,
                                .player = Entry("0", "Alice", "76561198016942077"),
                                .line = {"AdminBan ", "\"76561198016942077\" \"1d\" why"}},
                    PrepareCase{.what = "a recorded name loses what would end its field",
                                .rule = recordedName,
                                .player = Entry("765", "", "", "Dr \"Q\"\\ \x01Who"),
                                .line = {"banid ", "765 \"Dr Q Who\" \"why\""}},
                    PrepareCase{.what = "an empty recorded name is no refusal",
                                .rule = recordedName,
                                .player = Entry("765", ""),
                                .line = {"banid ", "765 \"\" \"why\""}},
                    PrepareCase{.what = "a selector sign inside the name",
                                .rule = withSelectors,
                                .player = Entry("a@b", "a@b"),
                                .line = {"kick ", "a@b"}},
                    PrepareCase{.what = "a place of no known name stays as written",
                                .rule = unknownPlace,
                                .player = Entry("7", "7"),
                                .line = {"kick ", "7 {colour}"}}));

// NoId comes from an empty player, a missing ban id for a {banId} row, or a row with no id place.
// A bare id must hold no blank, including U+3000. A quoted id must hold no quote or backslash. A
// line break or a C1 control such as U+0085 is refused in either form.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PrepareTable,
    testing::Values(
        PrepareCase{.what = "nobody", .rule = bareWithReason, .refusal = PrepareRefusal::NoId},
        PrepareCase{.what = "an id but no ban id",
                    .rule = byBanId,
                    .player = Entry("2", "Epic Eve"),
                    .refusal = PrepareRefusal::NoId},
        PrepareCase{.what = "a row that names nobody",
                    .rule = namingNobody,
                    .player = Entry("7", "7"),
                    .refusal = PrepareRefusal::NoId},
        PrepareCase{.what = "a blank in a bare id",
                    .rule = bareWithReason,
                    .player = Entry("Bob Smith", "Bob Smith"),
                    .refusal = PrepareRefusal::Blank},
        PrepareCase{.what = "an ideographic space in a bare id",
                    .rule = bareWithReason,
                    .player = Entry(L"Bob\u3000Smith", L"Bob\u3000Smith"),
                    .refusal = PrepareRefusal::Blank},
        PrepareCase{.what = "a quote in a quoted id",
                    .rule = quotedId,
                    .player = Entry("Eve\" \"Alice", "Eve\" \"Alice"),
                    .refusal = PrepareRefusal::Quote},
        PrepareCase{.what = "a backslash in a quoted id",
                    .rule = quotedId,
                    .player = Entry("Eve\\", "Eve\\"),
                    .refusal = PrepareRefusal::Backslash},
        PrepareCase{.what = "a line break in a bare id",
                    .rule = bareWithReason,
                    .player = Entry("7\nquit", "7"),
                    .refusal = PrepareRefusal::Control},
        PrepareCase{.what = "a C1 control in a quoted id",
                    .rule = quotedId,
                    .player = Entry(L"Eve\u0085", L"Eve"),
                    .refusal = PrepareRefusal::Control},
        PrepareCase{.what = "a selector",
                    .rule = withSelectors,
                    .player = Entry("@a", "@a"),
                    .refusal = PrepareRefusal::TargetSelector}));
} // namespace
