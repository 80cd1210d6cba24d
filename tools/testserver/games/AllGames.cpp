// Every game the substitute server can pretend to run, in one list: adding a
// game adds its file and a row here.

#include "tools/testserver/games/GameDescription.h"

// Each defined in the game's own file.
const GameDescription& ClassicSourceGame();
const GameDescription& CsGoGame();
const GameDescription& L4d2Game();
const GameDescription& Tf2Game();
const GameDescription& GModGame();
const GameDescription& Cs2Game();
const GameDescription& MinecraftGame();
const GameDescription& MinecraftPluginGame();
const GameDescription& RustGame();
const GameDescription& SquadGame();
const GameDescription& ZomboidGame();
const GameDescription& ConanGame();
const GameDescription& ArkGame();
const GameDescription& PalworldGame();
const GameDescription& FactorioGame();
const GameDescription& TeeworldsGame();
const GameDescription& SevenDaysGame();

// Order matters here: ChosenGame returns the first entry that matches and falls back to the first
// entry, ClassicSourceGame, when none does. The list is built once, on the first call.
const std::vector<const GameDescription*>& AllGames()
{
    static const std::vector<const GameDescription*> games = {
        &ClassicSourceGame(), &CsGoGame(),     &L4d2Game(),      &Tf2Game(),
        &GModGame(),          &Cs2Game(),      &MinecraftGame(), &MinecraftPluginGame(),
        &RustGame(),          &SquadGame(),    &ZomboidGame(),   &ConanGame(),
        &ArkGame(),           &PalworldGame(), &FactorioGame(),  &TeeworldsGame(),
        &SevenDaysGame(),
    };
    return games;
}

// A game without a gameName is left out of the games list, and one without a consoleName is left
// out of the consoles list; a game with both appears in each.
GameNames NamesOfGames()
{
    GameNames names;
    for (const GameDescription* game : AllGames())
    {
        if (game->gameName)
            names.games.push_back(game->gameName);
        if (game->consoleName)
            names.consoles.push_back(game->consoleName);
    }
    return names;
}

namespace
{

// A null name matches nothing, so a game with no console name is never chosen through --console.
bool Names(const char* name, const std::string& asked)
{
    return name && asked == name;
}

} // namespace

// Games are tried in list order, and the first one whose console name or game name matches wins,
// even if a later game would match the other option.
const GameDescription& ChosenGame(const ServerOptions& options)
{
    for (const GameDescription* game : AllGames())
        if (Names(game->consoleName, options.console) || Names(game->gameName, options.game))
            return *game;
    return *AllGames().front();
}
