// Minecraft: "list" read into the players label and one entry per name, kick
// and ban by name, § codes removed.
#include "GameKindTables.h"

namespace
{
// Minecraft's list answer names neither the host nor the map, so every list row expects these two
// labels.
const wxString HOST_UNKNOWN = "hostname: ?";
const wxString MAP_UNKNOWN = "map: ?";

// Players are known by name only, so the entry's id and shown text are the same.
PlayerEntry Named(const wxString& name)
{
    return Entry(name, name);
}

// The players label keeps the text between "There are " and " players online", either "2 of a max
// of 20" or the older "1/20". Names follow the colon, with or without a blank after it, and are
// split at commas. A UUID in parentheses is dropped from the name. Plugin colours are gone before
// reading because ShownText runs first. A selector or a team prefix is read as a name and left for
// Prepare to refuse. Text without the sentence gives "players: ?" and no entries.
INSTANTIATE_TEST_SUITE_P(
    Minecraft, ListAnswerTable,
    testing::ValuesIn(RowsOf<ListCase>(
        MinecraftKind(),
        {
            {.what = "vanilla",
             .answer = "There are 2 of a max of 20 players online: Alice, Bob",
             .hostname = HOST_UNKNOWN,
             .map = MAP_UNKNOWN,
             .players = "players: 2 of a max of 20",
             .entries = {Named("Alice"), Named("Bob")}},
            {.what = "nobody online, the trailing blank kept",
             .answer = "There are 0 of a max of 20 players online: ",
             .hostname = HOST_UNKNOWN,
             .map = MAP_UNKNOWN,
             .players = "players: 0 of a max of 20"},
            {.what = "coloured by a plugin",
             .answer = L"§6There are §c2§6 of a max of §c20§6 players online:§r §aAlice§r, "
                       L"§x§f§f§0§0§0§0Bob",
             .hostname = HOST_UNKNOWN,
             .map = MAP_UNKNOWN,
             .players = "players: 2 of a max of 20",
             .entries = {Named("Alice"), Named("Bob")}},
            {.what = "a selector and a team prefix listed as names",
             .answer = "There are 3 of a max of 20 players online: @a, [Admin] Alice, Bob",
             .hostname = HOST_UNKNOWN,
             .map = MAP_UNKNOWN,
             .players = "players: 3 of a max of 20",
             .entries = {Named("@a"), Named("[Admin] Alice"), Named("Bob")}},
            {.what = "older servers, lines joined without a line feed",
             .answer = "There are 1/20 players online:Alice",
             .hostname = HOST_UNKNOWN,
             .map = MAP_UNKNOWN,
             .players = "players: 1/20",
             .entries = {Named("Alice")}},
            {.what = "with UUIDs",
             .answer = "There are 1 of a max of 20 players online: Alice "
                       "(069a79f4-44e9-4726-a5be-fca90e38aaf5)",
             .hostname = HOST_UNKNOWN,
             .map = MAP_UNKNOWN,
             .players = "players: 1 of a max of 20",
             .entries = {Named("Alice")}},
            {.what = "no list",
             .answer = "Unknown or incomplete command, see below for error",
             .hostname = HOST_UNKNOWN,
             .map = MAP_UNKNOWN,
             .players = "players: ?"},
        })));

// Kick and ban lines are "kick " or "ban " with the name and a reason. The rows expect these
// refusals: TargetSelector for a selector such as "@a", Blank for any blank (including U+00A0),
// Control for a control character, and NoId for an empty entry. "Ali\x01" and "ce" are separate
// literals because a hex escape takes every hex digit after it, so "\x01ce" would be one escape.
INSTANTIATE_TEST_SUITE_P(
    Minecraft, PreparedCommandTable,
    testing::ValuesIn(RowsOf<PreparedCase>(MinecraftKind(),
                                           {
                                               {.what = "a name",
                                                .player = Named("Alice"),
                                                .kick = {"kick ", "Alice kicked by remote console"},
                                                .ban = {"ban ", "Alice banned by remote console"}},
                                               {.what = "a selector, which would name every player",
                                                .player = Named("@a"),
                                                .kickRefusal = PrepareRefusal::TargetSelector,
                                                .banRefusal = PrepareRefusal::TargetSelector},
                                               {.what = "a team prefix with a blank",
                                                .player = Named("[Admin] Alice"),
                                                .kickRefusal = PrepareRefusal::Blank,
                                                .banRefusal = PrepareRefusal::Blank},
                                               {.what = "a no-break space",
                                                .player = Named(L"Ali\u00A0ce"),
                                                .kickRefusal = PrepareRefusal::Blank,
                                                .banRefusal = PrepareRefusal::Blank},
                                               {.what = "a control character",
                                                .player = Named("Ali\x01"
                                                                "ce"),
                                                .kickRefusal = PrepareRefusal::Control,
                                                .banRefusal = PrepareRefusal::Control},
                                               {.what = "nobody",
                                                .player = {},
                                                .kickRefusal = PrepareRefusal::NoId,
                                                .banRefusal = PrepareRefusal::NoId},
                                           })));

// A § with a colour, style or reset code is removed in either case. A hex colour is §x followed by
// six §-digit pairs and is removed whole. With only two pairs, "§x§f§fRed" loses the two §f as
// colour codes and keeps §x. A § before a non-code letter, a blank or nothing is kept.
INSTANTIATE_TEST_SUITE_P(
    Minecraft, ShownTextTable,
    testing::ValuesIn(RowsOf<ShownCase>(
        MinecraftKind(),
        {
            {.what = "colours, styles and reset, either case",
             .text = L"§6Gold §lbold§R §Kx§rplain",
             .shown = "Gold bold xplain"},
            {.what = "a hex colour", .text = L"§x§F§f§0§0§a§AHi", .shown = "Hi"},
            {.what = "a cut hex colour keeps its §x", .text = L"§x§f§fRed", .shown = L"§xRed"},
            {.what = "a section sign before no code, and at the end",
             .text = L"§z 5§ §",
             .shown = L"§z 5§ §"},
        })));
} // namespace
