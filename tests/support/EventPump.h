#pragma once
// Waiting in GUI and socket tests: the toolkit's events keep flowing while a
// condition is awaited, and every wait is bounded.

#include <functional>

// Dispatches pending events until `done` holds or `timeoutMs` passes; returns
// whether `done` held.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Dispatches pending events for `ms` milliseconds.
void PumpFor(int ms);
