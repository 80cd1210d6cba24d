/*
 * Returns the text-console dialect held in each game kind's dialect variant. std::get throws
 * std::bad_variant_access if the kind holds another alternative.
 */
#include "tests/net/GameDialects.h"

#include "games/ConsoleKind.h"
#include "games/Games.h"

const TextConsoleDialect& NetportDialect()
{
    return std::get<TextConsoleDialect>(NetportKind().dialect);
}

const TextConsoleDialect& TeeworldsDialect()
{
    return std::get<TextConsoleDialect>(TeeworldsKind().dialect);
}

const TextConsoleDialect& SevenDaysDialect()
{
    return std::get<TextConsoleDialect>(SevenDaysKind().dialect);
}
