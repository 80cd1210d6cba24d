#include "tests/net/GameDialects.h"

#include "games/ConsoleKind.h"
#include "games/Games.h"

const TextConsoleDialect& NetportDialect()
{
    return NetportKind().console;
}

const TextConsoleDialect& TeeworldsDialect()
{
    return TeeworldsKind().console;
}

const TextConsoleDialect& SevenDaysDialect()
{
    return SevenDaysKind().console;
}
