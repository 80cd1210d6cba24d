// Minecraft Java Edition servers (vanilla, Paper, Spigot, Fabric) over RCON.
#include "games/FormatCodes.h"
#include "games/Games.h"
#include "games/ListReading.h"
#include "wire/RConGameFacts.h"

namespace
{
// "There are 2 of a max of 20 players online: Alice, Bob"; older servers say
// "There are 2/20 players online:". Vanilla joins the lines of one output
// without a line feed, so the sentence is looked for inside a line.
const TextView COUNT_START = L"There are ";
const TextView COUNT_END = L" players online:";
const TextView NAME_SEPARATOR = L",";
// "list uuids" prints "Alice (069a79f4-44e9-4726-a5be-fca90e38aaf5)".
constexpr size_t UUID_LENGTH = 36;

// The name of one piece of the list, without a UUID after it.
TextView PlayerName(TextView piece)
{
    const size_t withUuid = UUID_LENGTH + 3; // " (" and ")"
    if (piece.size() > withUuid && EndsWith(piece, L")") &&
        piece.substr(piece.size() - withUuid, 2) == L" (")
        piece.remove_suffix(withUuid);
    return piece;
}

void ReadNames(TextView names, StatusAnswer& answer)
{
    while (!names.empty())
    {
        const size_t comma = names.find(NAME_SEPARATOR);
        const TextView name = PlayerName(TrimBlanks(names.substr(0, comma)));
        if (!name.empty())
            answer.players.push_back(NameEntry(name));
        names.remove_prefix(comma == TextView::npos ? names.size() : comma + 1);
    }
}

StatusAnswer ReadPlayerList(const wxString& text)
{
    const std::wstring& wide = text.ToStdWstring();
    AnswerLines lines(wide);
    StatusAnswer answer = UnknownFacts();
    for (TextView line; lines.Next(line);)
    {
        const size_t end = line.find(COUNT_END);
        const size_t start = end == TextView::npos ? end : line.rfind(COUNT_START, end);
        if (start == TextView::npos)
            continue;
        const size_t count = start + COUNT_START.size();
        answer.playersLine = PlayersLabel(line.substr(count, end - count));
        ReadNames(line.substr(end + COUNT_END.size()), answer);
        break;
    }
    return answer;
}

// Players are named by name. One that starts with "@" would be read as a
// target selector ("@a" is every player).
const char* const SELECTOR_SIGN = "@";
} // namespace

const ConsoleKind& MinecraftKind()
{
    static const ConsoleKind kind = []
    {
        ConsoleKind kind{};
        kind.word = "minecraft";
        kind.title = "Minecraft";
        RConDialect rcon;
        // The server reads a request in one read of at most 1460 bytes and
        // drops the connection when it does not hold one whole packet.
        rcon.maxRequestBody = MINECRAFT_MAX_REQUEST_BODY;
        kind.dialect = rcon;
        kind.words = StatusWords::RCon;
        kind.listCommand = "list";
        kind.readList = ReadPlayerList;
        kind.kick = {"kick ", "{id} {reason}", KICK_REASON};
        kind.kick.selectorSign = SELECTOR_SIGN;
        kind.ban = {"ban ", "{id} {reason}", BAN_REASON};
        kind.ban.selectorSign = SELECTOR_SIGN;
        kind.kickRefused = NO_PLAYER_TO_KICK;
        kind.banRefused = NO_PLAYER_TO_BAN;
        kind.shownText = WithoutSectionCodes;
        kind.answersLackLineEnd = true;
        return kind;
    }();
    return kind;
}
