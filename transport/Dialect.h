#pragma once
// The protocol a console kind speaks, with the habits of its servers: one
// alternative per transport. A game names one of them; MakeTransport picks the
// transport from which one it is.

#include <variant>

#include "wire/ConsoleLogin.h"
#include "wire/RConDialect.h"

using Dialect = std::variant<RConDialect, TextConsoleDialect>;
