// Source dedicated servers (CS:GO, TF2, CS:S, L4D2, Garry's Mod, CS2), over
// their RCON port and their plain-text netport console.
#include "games/ConsoleKind.h"

namespace
{
ConsoleKind SourceKind(const char* word, const char* title, const Dialect& dialect,
                       StatusWords words)
{
    ConsoleKind kind{};
    kind.word = word;
    kind.title = title;
    kind.dialect = dialect;
    kind.words = words;
    kind.listCommand = "status";
    kind.readList = ReadStatusAnswer;
    kind.listEnd = {"#end", "", ListEndMiddle::Nothing};
    kind.kick = {"kickid ", "{id} {reason}", KICK_REASON};
    // An hour: banid counts minutes, and takes no reason.
    kind.ban = {"banid ", "{length} {id}", nullptr, "60"};
    kind.kickRefused = "Can't kick: No steamid selected.";
    kind.banRefused = "Can't ban: No steamid selected.";
    return kind;
}
} // namespace

const ConsoleKind& RConKind()
{
    static const ConsoleKind kind =
        SourceKind("rcon", "rcon Mode", RConDialect(), StatusWords::RCon);
    return kind;
}

// The netport console takes a "PASS" line and never answers it: the text
// console's plain habits.
const ConsoleKind& NetportKind()
{
    static const ConsoleKind kind =
        SourceKind("netport", nullptr, TextConsoleDialect(), StatusWords::UnansweredLogin);
    return kind;
}
