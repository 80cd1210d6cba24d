/*
 * Adds one space between the command word and the argument only when both have text and neither
 * has a blank where they meet.
 */
#include "text/CommandLine.h"

namespace
{
bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t';
}
} // namespace

CommandLine LineToSend(const CommandLine& typed)
{
    if (typed.command.empty() || typed.argument.empty() || IsBlank(typed.command.Last()) ||
        IsBlank(typed.argument[0]))
        return typed;
    return {typed.command + " ", typed.argument};
}
