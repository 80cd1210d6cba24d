// 7 Days to Die servers over their telnet console.
#include "games/Games.h"
#include "games/ListReading.h"

namespace
{
// Rows "0. id=171, Alice, pos=(342.4, 49.0, -541.9), rot=(0.0, 194.1, 0.0),
// remote=True, ..., ip=203.0.113.80, ping=13", then "Total of 1 in the game".
const TextView ID_START = L". id=";
const TextView ID_END = L", ";
const TextView AFTER_NAME = L", pos=";
const TextView TOTAL_START = L"Total of ";
const TextView TOTAL_END = L" in the game";

// The entity id stands before the name, so nothing in the name can move it.
// Names may hold commas: the name ends at the last ", pos=", which the server
// writes after it.
void ReadRow(TextView row, StatusAnswer& answer)
{
    const size_t idStart = row.find(ID_START);
    if (idStart == TextView::npos || !IsDigits(row.substr(0, idStart)))
        return;
    row.remove_prefix(idStart + ID_START.size());
    const size_t idEnd = row.find(ID_END);
    const TextView id = row.substr(0, idEnd);
    if (idEnd == TextView::npos || !IsDigits(id))
        return;
    const TextView rest = row.substr(idEnd + ID_END.size());
    answer.players.push_back(IdEntry(id, rest.substr(0, rest.rfind(AFTER_NAME))));
}

StatusAnswer ReadListPlayers(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    StatusAnswer answer = UnknownFacts();
    for (TextView line; lines.Next(line);)
    {
        if (StartsWith(line, TOTAL_START) && EndsWith(line, TOTAL_END))
        {
            const TextView count = line.substr(TOTAL_START.size(),
                                               line.size() - TOTAL_START.size() - TOTAL_END.size());
            if (IsDigits(count))
                answer.playersLine = PlayersLabel(count);
        }
        else
            ReadRow(line, answer);
    }
    return answer;
}

TextConsoleDialect TelnetLogin()
{
    TextConsoleDialect style;
    style.login = ConsoleLoginShape::AfterPrompt;
    style.prompt = "Please enter password:";
    style.accepted = "Logon successful.";
    // "Password incorrect, please enter password:"
    style.refused = "Password incorrect";
    style.lineEnd = "\r\n";
    style.dropsControls = true;
    return style;
}
} // namespace

const ConsoleKind& SevenDaysKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "7dtd";
        kind.title = "7 Days to Die";
        kind.dialect = TelnetLogin();
        kind.words = StatusWords::AnsweredLogin;
        kind.listCommand = "lp";
        kind.readList = ReadListPlayers;
        // From "Total of 1 in the game": nothing else ends the answer.
        kind.listEnd = {"Total of ", " in the game", ListEndMiddle::Digits};
        kind.kick = {"kick ", "{id} {reason}", KICK_REASON};
        // An hour's ban.
        kind.ban = {"ban add ", "{id} {length} {reason}", BAN_REASON, "60 minute"};
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        return kind;
    }();
    return kind;
}
