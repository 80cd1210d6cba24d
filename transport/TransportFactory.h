#pragma once
// The one place where a transport is chosen: the dialect says which.

#include <memory>

#include "transport/Dialect.h"
#include "transport/Transport.h"

std::unique_ptr<Transport> MakeTransport(const Dialect& dialect, TransportListener& listener);
