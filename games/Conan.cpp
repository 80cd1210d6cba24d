// Conan Exiles servers over RCON.
#include "games/Games.h"
#include "games/ListReading.h"

namespace
{
// A pipe table; the header alone means nobody is online:
// Idx | Char name | Player name |      User ID |       Platform ID | Platform Name
//   0 | AliceChar | Alice#1000  | A-1HFFLI28NN | 76561198000000001 |         STEAM
const TextView HEADER_START = L"Idx |";
constexpr int COLUMNS_AFTER_NAMES = 3;

// The index opens the row, and the last three columns hold no names: the two
// names are what lies between. A name that holds a pipe makes the border
// between them unknowable, and then the ban, which names the player name, is
// not offered; the kick names the index and still is.
void ReadRow(TextView row, StatusAnswer& answer)
{
    const size_t first = row.find(L'|');
    const TextView index = TrimBlanks(row.substr(0, first));
    if (first == TextView::npos || !IsDigits(index))
        return;
    size_t namesEnd = row.size();
    for (int column = 0; column < COLUMNS_AFTER_NAMES; ++column)
    {
        namesEnd = row.rfind(L'|', namesEnd - 1);
        if (namesEnd <= first)
            return;
    }
    const TextView names = TrimBlanks(row.substr(first + 1, namesEnd - first - 1));
    PlayerEntry& entry = answer.players.emplace_back(IdEntry(index, names));
    const size_t border = names.find(L'|');
    if (border != TextView::npos && names.find(L'|', border + 1) == TextView::npos)
        entry.banId = ToText(TrimBlanks(names.substr(border + 1)));
}

// The players label counts the rows; the answer prints no count.
StatusAnswer ReadListPlayers(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    StatusAnswer answer = UnknownFacts();
    bool listed = false;
    for (TextView line; lines.Next(line);)
    {
        if (StartsWith(TrimBlanks(line), HEADER_START))
            listed = true;
        else if (listed)
            ReadRow(line, answer);
    }
    if (listed)
        answer.playersLine = PlayersLabel(answer.players.size());
    return answer;
}
} // namespace

const ConsoleKind& ConanKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "conan";
        kind.title = "Conan Exiles";
        RConDialect rcon;
        // The server closes a connection after some 10 to 20 packets in 30
        // seconds, and an end marker would double what each command costs:
        // a second of silence ends the answer instead.
        rcon.endMarker = false;
        kind.dialect = rcon;
        kind.words = StatusWords::RCon;
        kind.listCommand = "ListPlayers";
        kind.readList = ReadListPlayers;
        kind.kick = {"KickPlayer ", "{id}"};
        // The ban names the Player name column.
        kind.ban = {"BanPlayer ", "{banId}"};
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        return kind;
    }();
    return kind;
}
