// Palworld servers over RCON.
#include "games/Games.h"
#include "games/ListReading.h"

#include <algorithm>

namespace
{
// "name,playeruid,steamid", then rows "Alice,1234567890,76561198000000000".
const TextView HEADER = L"name,playeruid,steamid";
// Every SteamID64 of a person has 17 digits.
constexpr size_t STEAM_ID_DIGITS = 17;

bool IsHexDigits(TextView text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](wchar_t c) {
                                            return (c >= L'0' && c <= L'9') ||
                                                   (c >= L'a' && c <= L'f') ||
                                                   (c >= L'A' && c <= L'F');
                                        });
}

bool HoldsControl(TextView text)
{
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c < L' ' || c == 0x7F; });
}

// The server writes the fields unquoted, and is known to cut its rows short
// and to drop the last bytes of this answer: a row cut after its name, with
// the next row behind it, reads as a name holding a comma with the next
// player's ids. So only a row of exactly the three fields, each in its shape,
// names a player: a name, the player uid (a number, taken in hex digits
// too), and the Steam id.
void ReadRow(TextView row, StatusAnswer& answer)
{
    const size_t uidComma = row.find(L',');
    if (uidComma == TextView::npos)
        return;
    const size_t idComma = row.find(L',', uidComma + 1);
    if (idComma == TextView::npos || row.find(L',', idComma + 1) != TextView::npos)
        return;
    const TextView name = row.substr(0, uidComma);
    const TextView uid = row.substr(uidComma + 1, idComma - uidComma - 1);
    const TextView id = row.substr(idComma + 1);
    if (name.empty() || HoldsControl(name) || !IsHexDigits(uid) || id.size() != STEAM_ID_DIGITS ||
        !IsDigits(id))
        return;
    answer.players.push_back(IdEntry(id, name));
}

// The players label counts the rows; the answer prints no count.
StatusAnswer ReadShowPlayers(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    StatusAnswer answer = UnknownFacts();
    bool listed = false;
    for (TextView line; lines.Next(line);)
    {
        if (!listed)
            listed = TrimBlanks(line) == HEADER;
        else
            ReadRow(TrimBlanks(line), answer);
    }
    if (listed)
        answer.playersLine = PlayersLabel(answer.players.size());
    return answer;
}
} // namespace

const ConsoleKind& PalworldKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "palworld";
        kind.title = "Palworld";
        RConDialect rcon;
        // Whether the server takes an end marker is not known, and a marker's
        // reply would be read into a packet whose size was overstated: a
        // second of silence ends each answer.
        rcon.endMarker = false;
        // Its size fields overstate what it sends: what arrived is kept.
        rcon.keepsCutPacket = true;
        kind.dialect = rcon;
        kind.words = StatusWords::RCon;
        kind.listCommand = "ShowPlayers";
        kind.readList = ReadShowPlayers;
        kind.kick = {"KickPlayer ", "{id}"};
        kind.ban = {"BanPlayer ", "{id}"};
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        return kind;
    }();
    return kind;
}
