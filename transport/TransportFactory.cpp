/*
 * Builds the transport a dialect names: std::visit calls the Maker overload that matches the
 * variant's alternative, and that overload hands the listener to the transport it makes.
 */
#include "transport/TransportFactory.h"

#include "transport/rcon/RConTransport.h"
#include "transport/textconsole/TextConsoleTransport.h"

namespace
{
struct Maker
{
    TransportListener& listener;

    std::unique_ptr<Transport> operator()(const RConDialect& dialect) const
    {
        return std::make_unique<RConTransport>(dialect, listener);
    }
    std::unique_ptr<Transport> operator()(const TextConsoleDialect& dialect) const
    {
        return std::make_unique<TextConsoleTransport>(dialect, listener);
    }
};
} // namespace

std::unique_ptr<Transport> MakeTransport(const Dialect& dialect, TransportListener& listener)
{
    // A Dialect alternative with no matching Maker overload fails to compile here.
    return std::visit(Maker{listener}, dialect);
}
