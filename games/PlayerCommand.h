#pragma once
// What Kick and Ban prepare for the picked player, as data: each game gives a
// row for each, and one preparer reads any row. The line goes into the two
// command fields for the admin to read over; nothing here sends it.

#include <wx/string.h>

#include "games/StatusAnswer.h"
#include "text/CommandLine.h"

// The status-bar texts when Kick or Ban has nobody to name, for the games
// beyond Source.
extern const char* const NO_PLAYER_TO_KICK;
extern const char* const NO_PLAYER_TO_BAN;
// The reasons the prepared commands give the server.
extern const char* const KICK_REASON;
extern const char* const BAN_REASON;

// A command that names the picked player. The argument is written as the
// server reads it, with places in braces for what comes from the player and
// the row:
//   {id}, {banId}, {name}  the entry's field, bare: the server ends it at the
//                          first blank, so a blank refuses the command
//   {quoted ...}           between double quotes, where a quote refuses it
//   {recorded ...}         between double quotes, in a field the server only
//                          records beside the id that names the player
//                          (Rust's banid): what could end it early is left
//                          out rather than refusing the command
//   {reason}, {length}     the texts below, bare or {quoted ...} alike
// Every field that names the player must stand whole, and one must.
struct PlayerCommand
{
    // The command box's word, with its blank.
    const char* verb = "";
    const char* argument = "";
    const char* reason = nullptr;
    // The ban's length in the game's own terms ("60", "1d", "60 minute").
    const char* length = nullptr;
    // A player named by what starts with this is read by the server as a
    // target selector instead ("@a" is every player on Minecraft): refused.
    // nullptr where the server has none.
    const char* selectorSign = nullptr;
};

// Why nothing was prepared. The window says it in its own words.
enum class PrepareRefusal
{
    None,
    NoId,           // the field that names the player is empty
    Blank,          // a blank in a bare argument would end it early
    Quote,          // a double quote in a quoted argument would end it early
    Backslash,      // a parser that reads escapes would take `\"` as part of it
    Control,        // a control character; a line break would end the command
    TargetSelector, // the server would read it as a selector
};

struct PreparedCommand
{
    CommandLine line; // empty when refused
    PrepareRefusal refusal = PrepareRefusal::None;
};

// The line `rule` prepares for `player`, naming that player and nobody else,
// or why it cannot.
PreparedCommand Prepare(const PlayerCommand& rule, const PlayerEntry& player);
