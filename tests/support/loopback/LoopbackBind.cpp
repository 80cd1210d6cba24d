// Preloaded into a game server that cannot be told to listen on loopback only
// (DDNet 16.4 takes the first four bytes of its IPv6 bind address for its IPv4
// socket, zeros, and so listens on every address): a bind to the wildcard
// address becomes a bind to the loopback address of its family, so that the
// tests' servers are reachable from this machine alone.
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace
{
using BindFunction = int (*)(int, const sockaddr*, socklen_t);

BindFunction RealBind()
{
    static const auto real = reinterpret_cast<BindFunction>(dlsym(RTLD_NEXT, "bind"));
    return real;
}
} // namespace

extern "C" int bind(int fd, const sockaddr* address, socklen_t length)
{
    if (address && address->sa_family == AF_INET && length >= sizeof(sockaddr_in))
    {
        sockaddr_in loopback;
        std::memcpy(&loopback, address, sizeof loopback);
        if (loopback.sin_addr.s_addr == htonl(INADDR_ANY))
        {
            loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            return RealBind()(fd, reinterpret_cast<const sockaddr*>(&loopback), sizeof loopback);
        }
    }
    if (address && address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6))
    {
        sockaddr_in6 loopback;
        std::memcpy(&loopback, address, sizeof loopback);
        if (std::memcmp(&loopback.sin6_addr, &in6addr_any, sizeof in6addr_any) == 0)
        {
            loopback.sin6_addr = in6addr_loopback;
            return RealBind()(fd, reinterpret_cast<const sockaddr*>(&loopback), sizeof loopback);
        }
    }
    return RealBind()(fd, address, length);
}
