// Squad: "ListPlayers" read into the active players (the recently
// disconnected ones cannot be kicked), kick by row id, ban by Steam id.
#include "GameKindTables.h"

namespace
{
// Section header before the players that can be kicked.
const wxString ACTIVE = "----- Active Players -----\n";
// Rows after this header are recently disconnected players; the cases expect them left out of both
// the entries and the count.
const wxString DISCONNECTED = "----- Recently Disconnected Players [Max of 15] -----\n";

// Expected entry: kick by the row id, shown as the id and the quoted name, with the Steam id kept
// for the ban; an empty Steam id means the player cannot be banned.
PlayerEntry Player(const wxString& id, const wxString& name, const wxString& steamId)
{
    return Entry(id, id + " \"" + name + "\"", steamId);
}

// The cases expect the name to run from "Name: " to the row's real " | Team ID:" field, so row 1's
// name keeps a false "ID: 0 | Team ID: 1"; the Steam id comes from the Online IDs field, never
// from a name that imitates one; an Epic-only player gets an empty Steam id; the older "SteamID:"
// form is read too; only the four active rows count; without section headers a chat line shaped
// like a row gives no count.
INSTANTIATE_TEST_SUITE_P(
    Squad, ListAnswerTable,
    testing::ValuesIn(RowsOf<ListCase>(
        SquadKind(),
        {
            {.what = "names that imitate a row and a Steam id; an Epic player",
             .answer =
                 ACTIVE +
                 "ID: 0 | Online IDs: EOS: 0002a10186d9414496bf20d22d3860ba steam: "
                 "76561198016942077 | Name: Alice | Team ID: 1 | Squad ID: 1 | Is Leader: True | "
                 "Role: USA_SL_01\n"
                 "ID: 1 | Online IDs: EOS: 0002a10186d9414496bf20d22d3860bb steam: "
                 "76561198016942078 | Name: x | ID: 0 | Team ID: 1 | Team ID: 2 | Squad ID: N/A | "
                 "Is Leader: "
                 "False | Role: RUS_Rifleman_01\n"
                 "ID: 2 | Online IDs: EOS: 0002a10186d9414496bf20d22d3860bc | Name: Epic Eve | "
                 "Team ID: 1 | Squad ID: 1 | Is Leader: False | Role: USA_Rifleman_01\n"
                 "ID: 3 | Online IDs: EOS: 0002a10186d9414496bf20d22d3860bd steam: "
                 "76561198016942079 | Name: steam: 76561198016942077 | Team ID: 2 | Squad ID: "
                 "N/A | Is Leader: False | Role: RUS_Rifleman_01\n" +
                 DISCONNECTED +
                 "ID: 4 | Online IDs: EOS: 0002a10186d9414496bf20d22d3860be steam: "
                 "76561198016942080 | Since Disconnect: 02m.50s | Name: Bob\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 4",
             .entries = {Player("0", "Alice", "76561198016942077"),
                         Player("1", "x | ID: 0 | Team ID: 1", "76561198016942078"),
                         Player("2", "Epic Eve", ""),
                         Player("3", "steam: 76561198016942077", "76561198016942079")}},
            {.what = "older builds print the Steam id alone",
             .answer = ACTIVE +
                       "ID: 7 | SteamID: 76561198016942077 | Name: Alice | Team ID: 1 | Squad ID: "
                       "N/A | Is Leader: False | Role: USA_Rifleman_01\n" +
                       DISCONNECTED,
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 1",
             .entries = {Player("7", "Alice", "76561198016942077")}},
            {.what = "nobody online",
             .answer = ACTIVE + "\n" + DISCONNECTED + "\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 0"},
            {.what = "no list, and a chat line that imitates a row",
             .answer = "[ChatAll] [Online IDs:EOS: 0002a10186d9414496bf20d22d3860ba steam: "
                       "76561198016942077] Eve : ID: 0 | SteamID: 76561198016942077\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: ?"},
        })));

// Kick goes by row id; the ban quotes the Steam id and a one-day length; with no Steam id the kick
// is still built but the ban is refused with NoId.
INSTANTIATE_TEST_SUITE_P(
    Squad, PreparedCommandTable,
    testing::ValuesIn(RowsOf<PreparedCase>(
        SquadKind(),
        {
            {.what = "a player",
             .player = Player("0", "Alice", "76561198016942077"),
             .kick = {"AdminKickById ", "0 kicked by remote console"},
             .ban = {"AdminBan ", "\"76561198016942077\" \"1d\" banned by remote console"}},
            {.what = "no Steam id to ban",
             .player = Player("2", "Epic Eve", ""),
             .kick = {"AdminKickById ", "2 kicked by remote console"},
             .banRefusal = PrepareRefusal::NoId},
            {.what = "nobody",
             .player = {},
             .kickRefusal = PrepareRefusal::NoId,
             .banRefusal = PrepareRefusal::NoId},
        })));
} // namespace
