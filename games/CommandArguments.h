#pragma once
// What Kick and Ban prepare for the games beyond Source: the texts they share
// and whether a player's name can stand as an argument of a command line.

#include <wx/string.h>

// The status-bar texts when Kick or Ban has nobody to name.
extern const char* const NO_PLAYER_TO_KICK;
extern const char* const NO_PLAYER_TO_BAN;
// The reasons the prepared commands give the server.
extern const char* const KICK_REASON;
extern const char* const BAN_REASON;

enum class ArgumentForm
{
    Bare,  // the server's parser ends the argument at the first blank
    Quoted // written between double quotes
};

// Whether `name` reaches the server whole, as one argument in that form, so
// that the command names that player and nobody else: not empty, no control
// character (a line break would end the command), no blank where the argument
// is bare, no double quote where it is quoted. A backslash is refused inside
// quotes too: a parser that reads escapes would take `\"` as part of the name
// and end the argument elsewhere.
bool CanStandAsArgument(const wxString& name, ArgumentForm form);

// A name for a quoted field that the server only records (Rust's banid
// names the player by Steam id as well): its double quotes, backslashes and
// control characters are left out rather than refusing the ban.
wxString ForRecordField(const wxString& name);
