// The login of a plain-text console, read from the server's text as it
// arrives: the question, then yes or no, each told once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire/ConsoleLogin.h"

namespace
{
using Step = ConsoleLoginWatch::Step;

// Teeworlds' and DDNet's external console.
TextConsoleDialect TeeworldsStyle()
{
    TextConsoleDialect style;
    style.login = ConsoleLoginShape::AfterPrompt;
    style.prompt = "Enter password:";
    style.accepted = "Authentication successful.";
    style.refused = "Wrong password";
    return style;
}

// 7 Days to Die's telnet console.
TextConsoleDialect SevenDaysStyle()
{
    TextConsoleDialect style;
    style.login = ConsoleLoginShape::AfterPrompt;
    style.prompt = "Please enter password:";
    style.accepted = "Logon successful.";
    style.refused = "Password incorrect";
    style.lineEnd = "\r\n";
    style.dropsControls = true;
    return style;
}

// A console whose refusal asks the same question again, word for word.
TextConsoleDialect AsksAgainStyle()
{
    TextConsoleDialect style = SevenDaysStyle();
    style.prompt = "enter password:";
    return style;
}

// The netport console: "PASS " at once, and no answer to wait for.
TextConsoleDialect NetportStyle()
{
    return TextConsoleDialect();
}

// Control characters are gone before the text gets here (the console drops
// them), so its CR LF line ends arrive as line feeds.
const std::string SEVEN_DAYS_BANNER = "*** Connected with 7DTD server.\n"
                                      "*** Server version: Alpha 20.6 (b9)\n\n";

struct LoginCase
{
    const char* what;
    TextConsoleDialect style;
    std::vector<std::string> feeds; // the cleaned text, as the reads hand it over
    std::vector<Step> steps;        // Feed's result for each
    bool decided;
};

void PrintTo(const LoginCase& c, std::ostream* out)
{
    *out << c.what;
}

class LoginWatchTable : public testing::TestWithParam<LoginCase>
{
};

TEST_P(LoginWatchTable, StepsOfTheLogin)
{
    const LoginCase& c = GetParam();
    ConsoleLoginWatch watch(c.style);
    std::vector<Step> steps;
    for (const std::string& text : c.feeds)
        steps.push_back(watch.Feed(text));
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(watch.Decided(), c.decided);
}

INSTANTIATE_TEST_SUITE_P(
    Teeworlds, LoginWatchTable,
    testing::Values(
        LoginCase{"accepted, with the log line of the same read",
                  TeeworldsStyle(),
                  {"Enter password:\n",
                   "Authentication successful. External console access granted.\n"
                   "[20:11:51][econ]: cid=0 authed\n"},
                  {Step::PromptSeen, Step::Accepted},
                  true},
        LoginCase{"refused",
                  TeeworldsStyle(),
                  {"Enter password:\n", "Wrong password 1/3.\n"},
                  {Step::PromptSeen, Step::Refused},
                  true},
        LoginCase{"prompt split across feeds",
                  TeeworldsStyle(),
                  {"Ent", "er pass", "word", ":\n", "Authentication successful. External "},
                  {Step::Waiting, Step::Waiting, Step::Waiting, Step::PromptSeen, Step::Accepted},
                  true},
        LoginCase{"verdict split across feeds",
                  TeeworldsStyle(),
                  {"Enter password:\n", "Authentication succ", "essful. External"},
                  {Step::PromptSeen, Step::Waiting, Step::Accepted},
                  true},
        LoginCase{"verdict after other log lines",
                  TeeworldsStyle(),
                  {"Enter password:\n", "[20:11:50][server]: player has entered the game\n",
                   "[20:11:51][chat]: hello\nWrong password 1/3.\n"},
                  {Step::PromptSeen, Step::Waiting, Step::Refused},
                  true},
        LoginCase{"no verdict before the question",
                  TeeworldsStyle(),
                  {"Authentication successful. Wrong password\n", "Enter password:\n"},
                  {Step::Waiting, Step::PromptSeen},
                  false},
        LoginCase{"each step once",
                  TeeworldsStyle(),
                  {"Enter password:\nEnter password:\n", "Enter password:\n",
                   "Authentication successful.\n", "Authentication successful.\n",
                   "Wrong password 1/3.\n"},
                  {Step::PromptSeen, Step::Waiting, Step::Accepted, Step::Waiting, Step::Waiting},
                  true}));

INSTANTIATE_TEST_SUITE_P(
    SevenDays, LoginWatchTable,
    testing::Values(
        LoginCase{"accepted, then the banner",
                  SevenDaysStyle(),
                  {"Please enter password:\n",
                   "Logon successful.\n\n\n" + SEVEN_DAYS_BANNER +
                       "Press 'help' to get a list of all commands. Press 'exit' to end "
                       "session.\n"},
                  {Step::PromptSeen, Step::Accepted},
                  true},
        LoginCase{"refused, the refusal repeating the question in other words",
                  SevenDaysStyle(),
                  {"Please enter password:\n", "Password incorrect, please enter password:\n"},
                  {Step::PromptSeen, Step::Refused},
                  true},
        LoginCase{"verdict before other text in one feed",
                  SevenDaysStyle(),
                  {"Please enter password:\n",
                   "Logon successful.\n2020-11-14T23:09:20 31220.643 INF Executing command "
                   "'lp' by Telnet from 127.0.0.1:51000\n"},
                  {Step::PromptSeen, Step::Accepted},
                  true},
        LoginCase{"refusal repeating the question word for word asks nothing",
                  AsksAgainStyle(),
                  {"Please enter password:\n", "Password incorrect, please enter password:\n",
                   "Password incorrect, please enter password:\n"},
                  {Step::PromptSeen, Step::Refused, Step::Waiting},
                  true},
        LoginCase{"question split across feeds",
                  SevenDaysStyle(),
                  {"Please enter", " password:", "\nLogon successful.\n"},
                  {Step::Waiting, Step::PromptSeen, Step::Accepted},
                  true}));

// The netport console never answers the login; nothing it sends decides it.
INSTANTIATE_TEST_SUITE_P(Netport, LoginWatchTable,
                         testing::Values(LoginCase{
                             "any text",
                             NetportStyle(),
                             {"Enter password:\n", "Authentication successful.\n",
                              "Password incorrect\n", ""},
                             {Step::Waiting, Step::Waiting, Step::Waiting, Step::Waiting},
                             false}));

// A server streaming its log before it asks costs a bounded tail of text,
// and a question at the end of a long stream is still seen.
TEST(ConsoleLogin, LongTextBeforeTheQuestion)
{
    ConsoleLoginWatch watch(TeeworldsStyle());
    const std::string logLine = "[20:11:50][server]: some log line of the server\n";
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(watch.Feed(logLine), Step::Waiting);
    EXPECT_EQ(watch.Feed("Enter pass"), Step::Waiting);
    EXPECT_EQ(watch.Feed("word:\n"), Step::PromptSeen);
    EXPECT_EQ(watch.Feed("Authentication successful."), Step::Accepted);
}
} // namespace
