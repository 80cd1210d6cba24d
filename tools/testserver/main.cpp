// veltrane-testserver: a stand-in for a game server's RCON port and netport
// console, with hooks that misbehave on purpose so clients can be tested
// against what real servers and networks do. Loopback by default.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "PeerSocket.h"
#include "Sessions.h"

namespace
{
int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    const char byte = 0;
    ssize_t written = ::write(g_stopPipe[1], &byte, 1);
    (void)written;
}

void InstallSignalHandlers()
{
    ::pipe2(g_stopPipe, O_CLOEXEC);
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void AcceptOn(int listener, void (*run)(int, ServerContext&), ServerContext& context)
{
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0)
        std::thread(run, fd, std::ref(context)).detach();
}

// Serves until SIGINT or SIGTERM.
void Serve(int rconListener, int netportListener, ServerContext& context)
{
    pollfd watched[] = {
        {g_stopPipe[0], POLLIN, 0}, {rconListener, POLLIN, 0}, {netportListener, POLLIN, 0}};
    for (;;)
    {
        if (::poll(watched, 3, -1) < 0 && errno != EINTR)
            return;
        if (watched[0].revents != 0)
            return;
        if (watched[1].revents & POLLIN)
            AcceptOn(rconListener, RunRConConnection, context);
        if (watched[2].revents & POLLIN)
            AcceptOn(netportListener, RunNetportConnection, context);
    }
}
} // namespace

int main(int argc, char** argv)
{
    ServerOptions options;
    std::string error;
    if (!ParseServerOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "veltrane-testserver: %s\n%s", error.c_str(), SERVER_USAGE);
        return 2;
    }
    EventLog log;
    if (!options.logPath.empty() && !log.Open(options.logPath))
    {
        std::fprintf(stderr, "veltrane-testserver: cannot open log %s\n", options.logPath.c_str());
        return 2;
    }
    InstallSignalHandlers();
    const int rconListener = OpenListener(options.bindAddress, options.rconPort, error);
    const int netportListener =
        rconListener < 0 ? -1 : OpenListener(options.bindAddress, options.netportPort, error);
    if (netportListener < 0)
    {
        std::fprintf(stderr, "veltrane-testserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("rcon %s\nnetport %s\n", LocalEndpoint(rconListener).c_str(),
                LocalEndpoint(netportListener).c_str());
    std::fflush(stdout);

    GameState game(options.players);
    ServerContext context{options, log, game};
    Serve(rconListener, netportListener, context);
    // Connection threads may be mid-hook (sleeping, flooding); every log line
    // is already written, so leaving without unwinding them is safe.
    std::fflush(stdout);
    ::_exit(0);
}
