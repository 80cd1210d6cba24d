// ARK (Survival Evolved and Survival Ascended) servers over RCON.
#include "games/FormatCodes.h"
#include "games/Games.h"
#include "games/ListReading.h"

#include <algorithm>

namespace
{
// Rows "0. Alice, 76561198000000001": a SteamID64 on Survival Evolved, a
// 32-digit hex EOS id on Ascended. Nobody online: "No Players Connected".
const TextView NOBODY = L"No Players Connected";
const TextView INDEX_END = L". ";
const TextView ID_BEFORE = L", ";

bool IsPlainId(TextView id)
{
    return !id.empty() && std::all_of(id.begin(), id.end(),
                                      [](wchar_t c) {
                                          return (c >= L'0' && c <= L'9') ||
                                                 (c >= L'a' && c <= L'z') ||
                                                 (c >= L'A' && c <= L'Z');
                                      });
}

// The id follows the last ", " of the row, where the server writes it after
// the name: a name that holds ", 7656..." stays in the name.
bool ReadRow(TextView row, StatusAnswer& answer)
{
    row = TrimBlanks(row);
    const size_t indexEnd = row.find(INDEX_END);
    const size_t idStart = row.rfind(ID_BEFORE);
    if (indexEnd == TextView::npos || !IsDigits(row.substr(0, indexEnd)) ||
        idStart == TextView::npos || idStart < indexEnd + INDEX_END.size())
        return false;
    const TextView id = row.substr(idStart + ID_BEFORE.size());
    if (!IsPlainId(id))
        return false;
    const size_t nameStart = indexEnd + INDEX_END.size();
    answer.players.push_back(IdEntry(id, row.substr(nameStart, idStart - nameStart)));
    return true;
}

// The players label counts the rows; the answer prints no count.
StatusAnswer ReadListPlayers(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    StatusAnswer answer = UnknownFacts();
    bool listed = false;
    for (TextView line; lines.Next(line);)
        if (!ReadRow(line, answer))
            listed = listed || StartsWith(TrimBlanks(line), NOBODY);
    if (listed || !answer.players.empty())
        answer.playersLine = PlayersLabel(answer.players.size());
    return answer;
}
} // namespace

const ConsoleKind& ArkKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "ark";
        kind.title = "ARK";
        RConDialect rcon;
        // Whether the server takes an end marker is not known, and it copes
        // badly with a packet while a command is pending: a second of
        // silence ends each answer, which comes in one packet.
        rcon.endMarker = false;
        kind.dialect = rcon;
        kind.words = StatusWords::RCon;
        kind.listCommand = "ListPlayers";
        kind.readList = ReadListPlayers;
        kind.kick = {"KickPlayer ", "{id}"};
        kind.ban = {"BanPlayer ", "{id}"};
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        kind.shownText = WithoutRichColorTags;
        return kind;
    }();
    return kind;
}
