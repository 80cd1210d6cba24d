#pragma once
// One player of the pretend game, with the ids the game families show. Which
// fields a game prints, and what they mean there, is up to its rules.

#include <string>

struct Player
{
    int userId = 0;       // the game's small number: user id, ID, Idx, entity id, client id
    std::string name;     // UTF-8, may hold spaces, quotes and commas
    std::string uniqueId; // a Steam id, "BOT", or empty where the game shows none
    int connectedSeconds = 0;
    int ping = 0;
    std::string otherId = "";   // a second id: EOS, UUID, player uid, Funcom user id
    std::string character = ""; // the character's name, where it differs from the player's
    bool online = true;         // false: listed as disconnected or offline, and not kickable
    int score = 0;
    std::string role = ""; // what the list shows after the player: "(Admin)"
    bool rowCut = false;   // the list's row is cut right after the name (Palworld)
};

constexpr char BOT_ID[] = "BOT";

// "Åsa хакер": the second byte of "Å" and of "х" is 0x85, which consoles also
// use alone as a line break.
constexpr char UTF8_PLAYER_NAME[] = "\xc3\x85sa \xd1\x85\xd0\xb0\xd0\xba\xd0\xb5\xd1\x80";

inline bool IsBot(const Player& player)
{
    return player.uniqueId == BOT_ID;
}
