// The Teeworlds and DDNet external console: written once the facts from the
// real servers are in.

#include "tools/testserver/TextConsole.h"

void ServeTeeworldsConsole(Connection& connection, ServerContext& context)
{
    connection.Close();
    (void)context;
}
