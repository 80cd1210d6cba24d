// The command word and the argument joined into the line that is sent.
#include <gtest/gtest.h>

#include "text/CommandLine.h"

TEST(CommandLine, OneSpaceJoinsATypedWordAndItsArgument)
{
    const struct
    {
        const char* command;
        const char* argument;
        const char* sent;
    } cases[] = {
        {"say", "hello", "say hello"},    // typed by hand
        {"say ", "hello", "say hello"},   // picked from the list
        {"say", " hello", "say hello"},   // the argument brings the blank
        {"say\t", "hello", "say\thello"}, // a tab is a blank too
        {"say", "\thello", "say\thello"},
        {"say  ", "  hello", "say    hello"}, // blanks are kept as typed
        {"status", "", "status"},
        {"", "status", "status"},
        {"", "", ""},
        {"sv_cheats", "0", "sv_cheats 0"},
    };
    for (const auto& c : cases)
    {
        const CommandLine sent = LineToSend({c.command, c.argument});
        EXPECT_EQ(sent.Text(), c.sent) << '"' << c.command << "\" \"" << c.argument << '"';
        // The argument field's part is never changed.
        EXPECT_EQ(sent.argument, c.argument);
    }
}
