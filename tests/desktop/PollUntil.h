#pragma once
// The one wait of the desktop tests: a fact asked again and again until it
// holds or its time is up. Nothing is waited for by a fixed sleep.

#include <functional>

// Asks `fact` every `stepMs` until it holds or `timeoutMs` has passed;
// whether it held. A timeout of 0 asks once.
bool PollUntil(const std::function<bool()>& fact, int timeoutMs, int stepMs = 50);
