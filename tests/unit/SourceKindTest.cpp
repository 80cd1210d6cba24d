// Source servers, over rcon and netport alike: kickid and an hour's banid by
// the id of the status answer's own column.
#include "GameKindTables.h"

namespace
{
PlayerEntry Player(const wxString& id, const wxString& name)
{
    return Entry(id, id + " \"" + name + "\"");
}

const std::vector<PreparedCase> KICK_AND_BAN = {
    {.what = "a Steam id",
     .player = Player("STEAM_1:0:12345", "Alice"),
     .kick = {"kickid ", "STEAM_1:0:12345 kicked by remote console"},
     .ban = {"banid ", "60 STEAM_1:0:12345"}},
    {.what = "a Source 2 user id",
     .player = Player("2", "Bob"),
     .kick = {"kickid ", "2 kicked by remote console"},
     .ban = {"banid ", "60 2"}},
    {.what = "nobody",
     .player = {},
     .kickRefusal = PrepareRefusal::NoId,
     .banRefusal = PrepareRefusal::NoId},
};

INSTANTIATE_TEST_SUITE_P(RCon, PreparedCommandTable,
                         testing::ValuesIn(RowsOf(RConKind(), KICK_AND_BAN)));
INSTANTIATE_TEST_SUITE_P(Netport, PreparedCommandTable,
                         testing::ValuesIn(RowsOf(NetportKind(), KICK_AND_BAN)));
} // namespace
