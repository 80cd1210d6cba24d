// Palworld servers over RCON.
#include "games/Games.h"
#include "games/ListReading.h"

namespace
{
// "name,playeruid,steamid", then rows "Alice,1234567890,76561198000000000".
const TextView HEADER = L"name,playeruid,steamid";
// Every SteamID64 of a person has 17 digits. The server is known to drop the
// last bytes of this answer: a row whose id was cut short names nobody and is
// left out.
constexpr size_t STEAM_ID_DIGITS = 17;

// The id and the player uid are the last two fields: a name that holds
// commas stays in the name.
void ReadRow(TextView row, StatusAnswer& answer)
{
    const size_t idComma = row.rfind(L',');
    if (idComma == TextView::npos || idComma == 0)
        return;
    const size_t uidComma = row.rfind(L',', idComma - 1);
    const TextView id = row.substr(idComma + 1);
    if (uidComma == TextView::npos || id.size() != STEAM_ID_DIGITS || !IsDigits(id))
        return;
    answer.players.push_back(IdEntry(id, row.substr(0, uidComma)));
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
