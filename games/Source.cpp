// Source dedicated servers (CS:GO, TF2, CS:S, L4D2, Garry's Mod, CS2), over
// their RCON port and their plain-text netport console.
#include "games/ConsoleKind.h"

namespace
{
bool PrepareKickId(const PlayerEntry& player, CommandLine& line)
{
    if (player.id.empty())
        return false;
    line = {"kickid ", player.id + " kicked by remote console"};
    return true;
}

bool PrepareBanId(const PlayerEntry& player, CommandLine& line)
{
    if (player.id.empty())
        return false;
    line = {"banid ", "60 " + player.id};
    return true;
}

ConsoleKind SourceKind(const char* word, const char* title, Transport transport)
{
    ConsoleKind kind{};
    kind.word = word;
    kind.title = title;
    kind.transport = transport;
    kind.listCommand = "status";
    kind.readList = ReadStatusAnswer;
    kind.listEnd = "#end";
    kind.prepareKick = PrepareKickId;
    kind.prepareBan = PrepareBanId;
    kind.kickRefused = "Can't kick: No steamid selected.";
    kind.banRefused = "Can't ban: No steamid selected.";
    return kind;
}
} // namespace

const ConsoleKind& RConKind()
{
    static const ConsoleKind kind = SourceKind("rcon", "rcon Mode", Transport::RConPackets);
    return kind;
}

const ConsoleKind& NetportKind()
{
    static const ConsoleKind kind = SourceKind("netport", nullptr, Transport::TextConsole);
    return kind;
}
