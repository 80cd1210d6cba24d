// veltrane-testserver: a substitute game server for tests and demos. It
// speaks RCON and the netport console (or a game's text console) on loopback,
// keeps a pretend player list, logs what clients send, and misbehaves on
// request (see tools/README.md). It never prints or logs the password. Here
// the layers meet: the game the command line names (games/), the sessions
// that speak its protocols (dialects/) and the listeners that start them
// (core/).

#include "tools/testserver/core/Server.h"
#include "tools/testserver/dialects/Sessions.h"
#include "tools/testserver/games/GameDescription.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace
{

// SIGINT and SIGTERM arrive on a descriptor the loop polls, so stopping is
// an ordinary event of the loop. Blocked before any thread starts, so every
// thread inherits the mask.
int TakeStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A shell that starts us in the background leaves SIGINT ignored, and an
    // ignored signal never reaches the descriptor.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return signalfd(-1, &stopSignals, SFD_CLOEXEC);
}

// The netport port speaks the game's text console where it has one.
ConnectionServer NetportSessions(const GameDescription& game, ServerContext& context)
{
    if (!game.console)
        return [&context](Connection& connection) { ServeNetport(connection, context); };
    return [&game, &context](Connection& connection)
    {
        const std::unique_ptr<TextConsole> console = game.console(connection, context.options);
        ServeTextConsole(connection, context, *console);
    };
}

// A listener per port, announced in this order.
std::vector<std::unique_ptr<Listener>> Listeners(const ServerOptions& options,
                                                 const GameDescription& game,
                                                 const RConServerHabits& habits,
                                                 ServerContext& context)
{
    std::vector<std::unique_ptr<Listener>> listeners;
    listeners.push_back(std::make_unique<StreamListener>(
        "rcon", options.rconPort,
        [&habits, &context](Connection& connection) { ServeRCon(connection, context, habits); }));
    listeners.push_back(std::make_unique<StreamListener>("netport", options.netportPort,
                                                         NetportSessions(game, context)));
    return listeners;
}

} // namespace

int main(int argc, char** argv)
{
    const GameNames names = NamesOfGames();
    ServerOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, names, options, error))
    {
        std::fprintf(stderr, "veltrane-testserver: %s\n%s", error.c_str(),
                     UsageText(names).c_str());
        return 2;
    }
    // A test that crashes must not leave its server behind.
    if (options.exitWithParent)
        prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::signal(SIGPIPE, SIG_IGN);
    const int signalFd = TakeStopSignals();

    EventLog log(options.logPath);
    if (!log.IsOk())
    {
        std::fprintf(stderr, "veltrane-testserver: cannot append to the log file\n");
        return 1;
    }
    const GameDescription& chosen = ChosenGame(options);
    Game game(chosen.rules, options.players, &log, options.extraPlayers, options.list);
    ServerContext context{options, log, game, {}};
    const RConServerHabits habits = RConServerHabitsAsAsked(chosen.rcon, options);
    Server server(Listeners(options, chosen, habits, context));
    if (signalFd < 0 || !server.Listen(options.bindAddress))
        return 1;
    server.Run(signalFd);
    return 0;
}
