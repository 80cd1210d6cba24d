// The window's session model: what the title says and whether Send and
// GetStatus work, after the steps a user takes (start-up, Connect,
// Disconnect, a lost connection, a command under way).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controller/Session.h"
#include "tests/support/PrintWxString.h"

namespace
{
// A game with a title of its own and a list command, and one without a list
// command, standing for any of the described games.
ConsoleKind TitledGame()
{
    // Value-initialized, so every field not set below starts empty or null; this kind answers to
    // the word "game", speaks the rcon dialect and lists players with "players".
    ConsoleKind kind{};
    kind.word = "game";
    kind.title = "Some Game";
    kind.dialect = RConDialect();
    kind.listCommand = "players";
    return kind;
}
// Built once and kept for the whole run, because Connect captures its kind by reference and
// GetStatusNeedsAListCommand compares the session's kind by address with this object.
const ConsoleKind titledGame = TitledGame();

ConsoleKind GameWithoutList()
{
    // A copy of the titled game, so it keeps the word "game" and the rcon dialect; only the title
    // and the list command differ.
    ConsoleKind kind = TitledGame();
    kind.title = "Listless";
    // A null list command is what GetStatusNeedsAListCommand expects to turn CanGetStatus off.
    kind.listCommand = nullptr;
    return kind;
}
const ConsoleKind gameWithoutList = GameWithoutList();

using Step = std::function<void(Session&)>;

// What a Connect does to the session, in its order: the kind it speaks, the
// target's title and listed name, then the login's outcome.
Step Connect(const ConsoleKind& kind, const wxString& listedName, bool loggedIn)
{
    // The kind is captured by reference, so the returned step may only run while that kind still
    // lives; the listed name and the login outcome are copied into the step.
    return [&kind, listedName, loggedIn](Session& session)
    {
        session.UseKind(kind);
        // Readiness is dropped first; the cases expect a drop followed by a successful login to
        // end a command under way, so Send works again after a new Connect.
        session.SetReady(false);
        // Shown before the login, so a refused login still leaves the kind's title; the cases
        // expect a netport kind with no listed name to keep an rcon or game title already shown.
        session.ShowTitleOf(kind);
        // Set before the login; the cases expect the name in the title only once SetReady(true)
        // follows, built after the kind in force, so a listed netport server shows "Veltrane - US
        // West" even after rcon Mode was shown; any SetReady(false) drops the name for good, even
        // if the session becomes ready again.
        session.SetListedServer(listedName);
        // Left out on a refused login, so the session stays not ready and both Send and the listed
        // name stay off.
        if (loggedIn)
            session.SetReady(true);
    };
}

// A Disconnect, or the connection lost.
const Step disconnect = [](Session& session) { session.SetReady(false); };
// While an exchange runs, the cases expect CanSend to be false even though the session is ready.
const Step commandSent = [](Session& session) { session.SetExchangeRunning(true); };
// Ends the exchange as when an answer arrived whole; with the session still ready, Send works
// again.
const Step answerWhole = [](Session& session) { session.SetExchangeRunning(false); };

struct SessionCase
{
    // Printed as the case's name in failure output.
    const char* what;
    // A reference, so the kind named here must outlive the suite: the cases are built when the
    // suite is instantiated and run later.
    const ConsoleKind& start; // config.txt's console word, netport without one
    // Applied to one session in order, each step seeing the state the previous one left.
    std::vector<Step> steps;
    // Expected Title() after all steps, e.g. "Veltrane (rcon Mode) - EU 1" for a listed rcon
    // server once logged in.
    wxString title;
    bool canSend;
};

// Lets gtest name a case by its description instead of dumping the struct's bytes.
void PrintTo(const SessionCase& c, std::ostream* out)
{
    *out << c.what;
}

class SessionTable : public testing::TestWithParam<SessionCase>
{
};

TEST_P(SessionTable, TitleAndSend)
{
    const SessionCase& c = GetParam();
    // The session starts from the kind chosen by the console word, before any Connect.
    Session session(c.start);
    for (const Step& step : c.steps)
        step(session);
    EXPECT_EQ(session.Title(), c.title);
    // Send needs a ready session with no exchange running, as the Send cases below spell out.
    EXPECT_EQ(session.CanSend(), c.canSend);
}

// The cases settle the title alone: netport shows plain "Veltrane", rcon adds "(rcon Mode)", a
// game adds its own title; a netport Connect keeps a shown rcon or game title, while a game's
// title replaces rcon Mode.
INSTANTIATE_TEST_SUITE_P(
    Titles, SessionTable,
    testing::Values(
        SessionCase{"started without a console word", NetportKind(), {}, "Veltrane", false},
        SessionCase{"started in rcon", RConKind(), {}, "Veltrane (rcon Mode)", false},
        SessionCase{"started with a game", titledGame, {}, "Veltrane (Some Game)", false},
        SessionCase{"netport connected",
                    NetportKind(),
                    {Connect(NetportKind(), "", true)},
                    "Veltrane",
                    true},
        SessionCase{"rcon login refused still shows the mode",
                    NetportKind(),
                    {Connect(RConKind(), "", false)},
                    "Veltrane (rcon Mode)",
                    false},
        SessionCase{"once shown, rcon Mode stays through a netport Connect",
                    RConKind(),
                    {Connect(NetportKind(), "", true)},
                    "Veltrane (rcon Mode)",
                    true},
        SessionCase{"a game's title replaces rcon Mode",
                    RConKind(),
                    {Connect(titledGame, "", true)},
                    "Veltrane (Some Game)",
                    true},
        SessionCase{"netport leaves a game's title",
                    NetportKind(),
                    {Connect(titledGame, "", true), disconnect, Connect(NetportKind(), "", true)},
                    "Veltrane (Some Game)",
                    true}));

// While logged in to a server picked from servers.txt the title names it,
// after the title of the kind it speaks; the name goes with the connection.
INSTANTIATE_TEST_SUITE_P(
    ListedServers, SessionTable,
    testing::Values(SessionCase{"listed rcon server",
                                NetportKind(),
                                {Connect(RConKind(), "EU 1", true)},
                                "Veltrane (rcon Mode) - EU 1",
                                true},
                    SessionCase{"listed game server",
                                NetportKind(),
                                {Connect(titledGame, "Survival", true)},
                                "Veltrane (Some Game) - Survival",
                                true},
                    SessionCase{"listed netport server after rcon was shown",
                                RConKind(),
                                {Connect(NetportKind(), "US West", true)},
                                "Veltrane - US West",
                                true},
                    SessionCase{"login refused: no name",
                                NetportKind(),
                                {Connect(RConKind(), "EU 1", false)},
                                "Veltrane (rcon Mode)",
                                false},
                    SessionCase{"disconnected: no name",
                                NetportKind(),
                                {Connect(RConKind(), "EU 1", true), disconnect},
                                "Veltrane (rcon Mode)",
                                false},
                    SessionCase{
                        "lost during a command, then ready again: Send works, the name is gone",
                        NetportKind(),
                        {Connect(RConKind(), "EU 1", true), commandSent, disconnect,
                         [](Session& session) { session.SetReady(true); }},
                        "Veltrane (rcon Mode)",
                        true},
                    SessionCase{"then a typed address: no name",
                                NetportKind(),
                                {Connect(RConKind(), "EU 1", true), Connect(RConKind(), "", true)},
                                "Veltrane (rcon Mode)",
                                true}));

// Send works while logged in and no answer is awaited.
INSTANTIATE_TEST_SUITE_P(Send, SessionTable,
                         testing::Values(SessionCase{"command under way",
                                                     RConKind(),
                                                     {Connect(RConKind(), "", true), commandSent},
                                                     "Veltrane (rcon Mode)",
                                                     false},
                                         SessionCase{"answer whole",
                                                     RConKind(),
                                                     {Connect(RConKind(), "", true), commandSent,
                                                      answerWhole},
                                                     "Veltrane (rcon Mode)",
                                                     true},
                                         SessionCase{"a new Connect while a command was under way",
                                                     RConKind(),
                                                     {Connect(RConKind(), "", true), commandSent,
                                                      Connect(RConKind(), "", true)},
                                                     "Veltrane (rcon Mode)",
                                                     true},
                                         SessionCase{"disconnected",
                                                     RConKind(),
                                                     {Connect(RConKind(), "", true), disconnect},
                                                     "Veltrane (rcon Mode)",
                                                     false}));

// GetStatus follows the kind in force: a kind without a list command has
// nothing to send.
TEST(Session, GetStatusNeedsAListCommand)
{
    // Netport at start-up is expected to allow GetStatus with nothing connected yet.
    Session session(NetportKind());
    EXPECT_TRUE(session.CanGetStatus());
    // Logged in to a kind with a null list command: GetStatus goes off and the title takes that
    // kind's title.
    Connect(gameWithoutList, "", true)(session);
    EXPECT_FALSE(session.CanGetStatus());
    EXPECT_EQ(session.Title(), "Veltrane (Listless)");
    // The login is refused here, yet GetStatus comes back: it follows the kind in force, not
    // whether the session is ready.
    Connect(titledGame, "", false)(session);
    EXPECT_TRUE(session.CanGetStatus());
    // Kind() is expected to hand back the very object given to UseKind, not a copy, so the
    // addresses match.
    EXPECT_EQ(&session.Kind(), &titledGame);
}
} // namespace
