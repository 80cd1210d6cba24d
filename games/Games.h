#pragma once
// The descriptions of the games beyond the Source engine, one file each.

#include "games/ConsoleKind.h"

// Over the RCON packet format.
const ConsoleKind& MinecraftKind();
const ConsoleKind& RustKind();
const ConsoleKind& SquadKind();
const ConsoleKind& ZomboidKind();
const ConsoleKind& ConanKind();
const ConsoleKind& ArkKind();
const ConsoleKind& PalworldKind();
const ConsoleKind& FactorioKind();

// Over a plain-text console. Teeworlds and DDNet share one console, under
// two words.
const ConsoleKind& TeeworldsKind();
const ConsoleKind& DdnetKind();
const ConsoleKind& SevenDaysKind();
