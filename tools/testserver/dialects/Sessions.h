#pragma once
// Serving one accepted connection, from its first byte to its close, on the
// calling thread.

#include "tools/testserver/core/Connection.h"
#include "tools/testserver/core/ServerContext.h"
#include "tools/testserver/dialects/RConServerHabits.h"

// `habits`: the game's, as the command line adjusts them.
void ServeRCon(Connection& connection, ServerContext& context, const RConServerHabits& habits);
void ServeNetport(Connection& connection, ServerContext& context);
