// Teeworlds and DDNet: written once the facts from the real servers are in.

#include "tools/testserver/Format.h"
#include "tools/testserver/GameRules.h"

const GameRules& TeeworldsRules()
{
    static const GameRules rules = []
    {
        GameRules r;
        r.generated = [](int number)
        {
            Player p;
            p.userId = number - 1;
            p.name = Format("Player %d", number);
            return p;
        };
        r.listCommand = "status";
        r.unknown = [](const std::string&, GameState&) { return std::string(); };
        return r;
    }();
    return rules;
}
