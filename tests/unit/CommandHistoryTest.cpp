// The session's command history: its bound, the no-repeat rule, and walking
// through it with Up and Down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/CommandHistory.h"

namespace
{
// Builds a CommandLine from UTF-8 text: the command word first, the argument second.
CommandLine Line(const std::string& command, const std::string& argument)
{
    return {wxString::FromUTF8(command), wxString::FromUTF8(argument)};
}

// Flattens the history from index 0 upward into "command|argument" strings, so where a line was
// split stays visible: Line("say ", "a") becomes "say |a".
std::vector<std::string> Entries(const CommandHistory& history)
{
    std::vector<std::string> entries;
    for (size_t i = 0; i < history.Size(); ++i)
        entries.push_back(history.At(i).command.utf8_string() + "|" +
                          history.At(i).argument.utf8_string());
    return entries;
}
} // namespace

TEST(CommandHistory, KeepsTheLast100LinesWithoutRepeatingTheNewest)
{
    struct
    {
        const char* name;
        std::vector<CommandLine> sent;
        std::vector<std::string> kept;
    } cases[] = {
        {"repeat of the newest", {Line("say ", "a"), Line("say ", "a")}, {"say |a"}},
        {"repeat of an older one",
         {Line("say ", "a"), Line("say ", "b"), Line("say ", "a")},
         {"say |a", "say |b", "say |a"}},
        {"same text, split otherwise",
         {Line("say ", "a"), Line("say", " a")},
         {"say |a", "say| a"}},
        {"empty line", {Line("", ""), Line("", "")}, {"|"}},
    };
    // Only a repeat of the newest line is dropped, and the two parts are compared separately. So
    // "say |a" then "say| a" keeps both, though both send "say a". An empty line is kept once.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CommandHistory history;
        for (const CommandLine& line : c.sent)
            history.Add(line);
        EXPECT_EQ(Entries(history), c.kept);
    }

    CommandHistory history;
    // With 101 adds and a bound of 100, the oldest line ("1") is pushed out from the front. Index
    // 0 then holds "2" and index 99 holds "101".
    for (int i = 1; i <= 101; ++i)
        history.Add(Line("echo ", std::to_string(i)));
    ASSERT_EQ(history.Size(), 100u);
    EXPECT_EQ(history.At(0).argument, "2");
    EXPECT_EQ(history.At(99).argument, "101");
}

TEST(CommandHistory, UpAndDownWalkBackToWhatWasTyped)
{
    CommandHistory history;
    CommandLine shown;
    // On an empty history both directions report false.
    EXPECT_FALSE(history.Older(Line("say ", "typed"), shown));
    EXPECT_FALSE(history.Newer(shown));

    history.Add(Line("echo ", "one"));
    history.Add(Line("say ", "two"));
    ASSERT_TRUE(history.Older(Line("say ", "typed"), shown));
    EXPECT_EQ(shown, Line("say ", "two"));
    // Each Older call is handed the line now shown. Only the first call's line, the one typed
    // before the walk began, is returned again when Newer passes the newest entry.
    ASSERT_TRUE(history.Older(Line("say ", "two"), shown));
    EXPECT_EQ(shown, Line("echo ", "one"));
    EXPECT_FALSE(history.Older(Line("echo ", "one"), shown)); // nothing older
    ASSERT_TRUE(history.Newer(shown));
    EXPECT_EQ(shown, Line("say ", "two"));
    ASSERT_TRUE(history.Newer(shown));
    EXPECT_EQ(shown, Line("say ", "typed"));
    // After the typed line has come back, Newer has nothing further and returns false.
    EXPECT_FALSE(history.Newer(shown));

    // A send ends the walk: Up starts again from the newest.
    history.Older(Line("", ""), shown);
    // The Add ends the walk that the Older call above began, so the next Older starts from the
    // newest entry, now "two edited".
    history.Add(Line("say ", "two edited"));
    ASSERT_TRUE(history.Older(Line("", ""), shown));
    EXPECT_EQ(shown, Line("say ", "two edited"));
}
