#pragma once
// A game the substitute server can pretend to run, described in one place:
// how the command line names it, its console's rules (cast, list command and
// list text, kick and ban), how it speaks RCON, and the text console its
// netport port speaks instead, if it has one. Each game's file fills one in;
// AllGames.cpp lists them, and nothing else asks which game it is.

#include "tools/testserver/core/Connection.h"
#include "tools/testserver/core/GameRules.h"
#include "tools/testserver/core/Options.h"
#include "tools/testserver/dialects/RConServerHabits.h"
#include "tools/testserver/dialects/TextConsole.h"

#include <memory>
#include <vector>

struct GameDescription
{
    // `--game NAME`; nullptr for a game the flag does not choose.
    const char* gameName = nullptr;
    // `--console NAME` for a game whose netport port speaks a text console;
    // nullptr where that port speaks netport.
    const char* consoleName = nullptr;
    GameRules rules;
    RConServerHabits rcon; // before the command line adjusts them
    // The text console of one netport connection, made afresh for each, so
    // it may keep what it learns about its client; nullptr without consoleName.
    std::unique_ptr<TextConsole> (*console)(const Connection& connection,
                                            const ServerOptions& options) = nullptr;
};

// Every game, in the order the usage text lists them. The first is the one
// served when the command line names none.
const std::vector<const GameDescription*>& AllGames();

// The names --game and --console accept.
GameNames NamesOfGames();

// The game the command line names; ParseOptions has checked the name.
const GameDescription& ChosenGame(const ServerOptions& options);
