// Teeworlds 0.7 and DDNet servers over their external console (ec_port).
#include "console/games/CommandArguments.h"
#include "console/games/Games.h"
#include "console/games/ListReading.h"

namespace
{
StatusAnswer ReadStatus(const wxString&)
{
    return UnknownFacts();
}

bool PrepareKick(const PlayerEntry& player, CommandLine& line)
{
    if (!CanStandAsArgument(player.id, ArgumentForm::Bare))
        return false;
    line = {"kick ", player.id + " " + KICK_REASON};
    return true;
}

// An hour's ban.
bool PrepareBan(const PlayerEntry& player, CommandLine& line)
{
    if (!CanStandAsArgument(player.id, ArgumentForm::Bare))
        return false;
    line = {"ban ", player.id + " 60 " + BAN_REASON};
    return true;
}

ConsoleKind ExternalConsoleKind(const char* word)
{
    ConsoleKind kind{};
    kind.word = word;
    kind.title = "Teeworlds / DDNet";
    kind.transport = Transport::TextConsole;
    kind.console.login = ConsoleLoginShape::AfterPrompt;
    kind.console.prompt = "Enter password:";
    kind.console.accepted = "Authentication successful";
    // "Wrong password 1/3."
    kind.console.refused = "Wrong password";
    kind.console.lineEnd = "\n";
    // Every line the server writes ends with a line feed and NUL bytes.
    kind.console.dropsControls = true;
    kind.listCommand = "status";
    kind.readList = ReadStatus;
    // Nothing follows the last row: a quiet second ends the answer.
    kind.listEnd = nullptr;
    kind.prepareKick = PrepareKick;
    kind.prepareBan = PrepareBan;
    kind.kickRefused = NO_PLAYER_TO_KICK;
    kind.banRefused = NO_PLAYER_TO_BAN;
    return kind;
}
} // namespace

const ConsoleKind& TeeworldsKind()
{
    static const ConsoleKind kind = ExternalConsoleKind("teeworlds");
    return kind;
}

const ConsoleKind& DdnetKind()
{
    static const ConsoleKind kind = ExternalConsoleKind("ddnet");
    return kind;
}
