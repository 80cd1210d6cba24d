#pragma once
// The text-console dialects that the games' descriptions name, for tests of
// the transport: their translation units include the transport face, whose
// Transport the games' own header also names, so the games are asked here.

#include "wire/ConsoleLogin.h"

const TextConsoleDialect& NetportDialect();
const TextConsoleDialect& TeeworldsDialect(); // also DDNet's
const TextConsoleDialect& SevenDaysDialect();
