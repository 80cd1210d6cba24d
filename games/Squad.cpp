// Squad servers over RCON.
#include "games/Games.h"
#include "games/ListReading.h"

namespace
{
const TextView ACTIVE_HEADER = L"----- Active Players -----";
// Players who left a moment ago are listed after this; they can no longer be
// kicked by id.
const TextView DISCONNECTED_HEADER = L"----- Recently Disconnected Players";
const TextView ROW_START = L"ID: ";
const TextView FIELD_SEPARATOR = L" | ";
const TextView ONLINE_IDS = L"Online IDs:";
const TextView ONLINE_STEAM = L"steam: ";
const TextView OLD_STEAM_ID = L"SteamID: ";
const TextView NAME_FIELD = L"Name: ";
const TextView AFTER_NAME = L" | Team ID: ";

// The Steam id of the second field: "Online IDs: EOS: 0002a1... steam:
// 76561198016942077", or on older builds "SteamID: 76561198016942077". Empty
// for a player without one (an Epic account).
TextView SteamId(TextView field)
{
    if (StartsWith(field, OLD_STEAM_ID))
        field.remove_prefix(OLD_STEAM_ID.size());
    else if (StartsWith(field, ONLINE_IDS) && field.find(ONLINE_STEAM) != TextView::npos)
        field.remove_prefix(field.find(ONLINE_STEAM) + ONLINE_STEAM.size());
    else
        return TextView();
    const TextView id = field.substr(0, field.find(L' '));
    return IsDigits(id) ? id : TextView();
}

// "ID: 0 | Online IDs: EOS: ... steam: 7656... | Name: Alice | Team ID: 1 | ...".
// The id and the Steam id stand in the fields before the name, so nothing in
// the name ("x | ID: 0") can move them; the name ends at the last
// " | Team ID: ", which the server writes after it.
void ReadRow(TextView row, StatusAnswer& answer)
{
    row.remove_prefix(ROW_START.size());
    const size_t idEnd = row.find(FIELD_SEPARATOR);
    const TextView id = row.substr(0, idEnd);
    if (idEnd == TextView::npos || !IsDigits(id))
        return;
    row.remove_prefix(idEnd + FIELD_SEPARATOR.size());
    const size_t idsEnd = row.find(FIELD_SEPARATOR);
    const TextView steamId = SteamId(row.substr(0, idsEnd));
    TextView name;
    if (idsEnd != TextView::npos &&
        StartsWith(row.substr(idsEnd + FIELD_SEPARATOR.size()), NAME_FIELD))
    {
        name = row.substr(idsEnd + FIELD_SEPARATOR.size() + NAME_FIELD.size());
        name = name.substr(0, name.rfind(AFTER_NAME));
    }
    PlayerEntry& entry = answer.players.emplace_back(IdEntry(id, name));
    entry.banId = ToText(steamId);
}

// The players label counts the active rows; the answer prints no count.
StatusAnswer ReadListPlayers(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    StatusAnswer answer = UnknownFacts();
    bool active = false;
    for (TextView line; lines.Next(line);)
    {
        if (StartsWith(line, DISCONNECTED_HEADER))
            break;
        if (StartsWith(line, ACTIVE_HEADER))
            active = true;
        else if (active && StartsWith(line, ROW_START))
            ReadRow(line, answer);
    }
    if (active)
        answer.playersLine = PlayersLabel(answer.players.size());
    return answer;
}
} // namespace

const ConsoleKind& SquadKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "squad";
        kind.title = "Squad";
        RConDialect rcon;
        // A wrong password gets no packet: the server closes the connection.
        rcon.closeRefusesLogin = true;
        kind.dialect = rcon;
        kind.words = StatusWords::RCon;
        kind.listCommand = "ListPlayers";
        kind.readList = ReadListPlayers;
        kind.kick = {"AdminKickById ", "{id} {reason}", KICK_REASON};
        // A ban names the Steam id, for a day.
        kind.ban = {"AdminBan ", "{quoted banId} {quoted length} {reason}", BAN_REASON, "1d"};
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        return kind;
    }();
    return kind;
}
