// Teeworlds 0.7 and DDNet servers over their external console (ec_port).
#include "games/Games.h"
#include "games/ListReading.h"

namespace
{
// "status" prints one line per client, under the server's own name:
//   [23:01:02][server]: id=0 addr=192.0.2.10:53045 client=705 name='Alice' score=3
//   2026-12-15 23:01:02 I server: id=0 addr=<{192.0.2.10:53045}> name='Alice' client=16040 ...
// (Teeworlds 0.7, DDNet), and "id=2 addr=... connecting" for a client not yet
// in the game, which has no name to show. The external console streams every
// other console line too, and chat lines and echoed texts carry what others
// wrote ("[chat]: 2:-2:Eve: id=1 ...", "[Console]: id=1 ..."): only a line
// whose prefix, up to its first ": ", names the server is a row.
const TextView PREFIX_END = L": ";
const TextView ROW_START = L"id=";
const TextView NAME_START = L" name='";
// What the server writes after the name: Teeworlds 0.7 its score, DDNet the
// client version.
const TextView NAME_ENDS[] = {L"' score=", L"' client="};

bool IsServerPrefix(TextView prefix)
{
    if (EndsWith(prefix, L"]"))
        prefix.remove_suffix(1);
    for (const TextView word : {TextView(L"server"), TextView(L"Server")})
        if (EndsWith(prefix, word))
        {
            prefix.remove_suffix(word.size());
            return prefix.empty() || prefix.back() == L'[' || prefix.back() == L' ';
        }
    return false;
}

// The id is the row's first field; the name runs to the last of the fields
// the server writes after it, so a name that imitates them stays whole.
void ReadRow(TextView line, StatusAnswer& answer)
{
    const size_t prefixEnd = line.find(PREFIX_END);
    if (prefixEnd == TextView::npos || !IsServerPrefix(line.substr(0, prefixEnd)))
        return;
    TextView row = line.substr(prefixEnd + PREFIX_END.size());
    if (!StartsWith(row, ROW_START))
        return;
    row.remove_prefix(ROW_START.size());
    const size_t idEnd = row.find(L' ');
    const TextView id = row.substr(0, idEnd);
    const size_t nameStart = row.find(NAME_START);
    if (idEnd == TextView::npos || !IsDigits(id) || nameStart == TextView::npos)
        return;
    TextView name = row.substr(nameStart + NAME_START.size());
    // A line cut short (the server cuts near 1 KiB) keeps the name as it came.
    size_t nameEnd = TextView::npos;
    for (const TextView end : NAME_ENDS)
    {
        const size_t at = name.rfind(end);
        if (at != TextView::npos && (nameEnd == TextView::npos || at > nameEnd))
            nameEnd = at;
    }
    answer.players.push_back(IdEntry(id, name.substr(0, nameEnd)));
}

// The players label counts the rows: the answer prints no count, and an
// empty server prints no row at all.
StatusAnswer ReadStatus(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    StatusAnswer answer = UnknownFacts();
    for (TextView line; lines.Next(line);)
        ReadRow(line, answer);
    answer.playersLine = PlayersLabel(answer.players.size());
    return answer;
}

TextConsoleDialect ExternalConsole()
{
    TextConsoleDialect style;
    style.login = ConsoleLoginShape::AfterPrompt;
    style.prompt = "Enter password:";
    style.accepted = "Authentication successful";
    // "Wrong password 1/3."
    style.refused = "Wrong password";
    style.lineEnd = "\n";
    // Every line the server writes ends with a line feed and NUL bytes.
    style.dropsControls = true;
    return style;
}

ConsoleKind ExternalConsoleKind(const char* word, const char* title)
{
    ConsoleKind kind{};
    kind.word = word;
    kind.title = title;
    kind.dialect = ExternalConsole();
    kind.words = StatusWords::AnsweredLogin;
    kind.listCommand = "status";
    kind.readList = ReadStatus;
    // Nothing follows the last row, and an empty server prints none; DDNet
    // answers up to a second late. Commands run in order, so an echo sent
    // behind "status" marks its end: "[Console]: Veltrane: ..." on Teeworlds,
    // "I console: Veltrane: ..." on DDNet; the command's own log line
    // ("cmd='echo Veltrane: ...'") has no colon before it.
    kind.listEndCommand = "echo Veltrane: end of the player list";
    kind.listEnd = {"", ": Veltrane: end of the player list", ListEndMiddle::Anything};
    kind.kick = {"kick ", "{id} {reason}", KICK_REASON};
    // An hour's ban.
    kind.ban = {"ban ", "{id} {length} {reason}", BAN_REASON, "60"};
    kind.kickRefused = NO_PLAYER_TO_KICK;
    kind.banRefused = NO_PLAYER_TO_BAN;
    return kind;
}
} // namespace

const ConsoleKind& TeeworldsKind()
{
    static const ConsoleKind kind = ExternalConsoleKind("teeworlds", "Teeworlds");
    return kind;
}

const ConsoleKind& DdnetKind()
{
    static const ConsoleKind kind = ExternalConsoleKind("ddnet", "DDNet");
    return kind;
}
