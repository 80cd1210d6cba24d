#pragma once
// What a game's Kick or Ban should do for one entry of the player list.
#include <string>

// The line Kick or Ban prepares for the picked entry, and whom the server
// says it removed.
struct Removal
{
    std::string entry;
    std::string command;  // the command box
    std::string argument; // the argument field
    std::string id;       // as the command gave it
    int userId;
    std::string name;
};
