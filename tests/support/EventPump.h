#pragma once
// Waiting in GUI and socket tests: the toolkit's events keep flowing while a
// condition is awaited, and every wait is bounded. In the programs without a
// display too: their sockets and timers are dispatched as in a running loop.

#include <cstddef>
#include <functional>

class wxSocketBase;

// Dispatches pending events until `done` holds or `timeoutMs` passes; returns
// whether `done` held.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Dispatches pending events for `ms` milliseconds.
void PumpFor(int ms);

// Bytes that have arrived in `socket` and wait to be read.
size_t BytesWaiting(const wxSocketBase& socket);

// Waits until `socket` holds at least `count` bytes, dispatching no events
// meanwhile, so that no input event reads them before they are all in;
// returns whether they came within `timeoutMs`.
bool WaitForBytesWaiting(const wxSocketBase& socket, size_t count, int timeoutMs = 5000);
