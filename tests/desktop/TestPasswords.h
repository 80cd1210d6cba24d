#pragma once
// The passwords of the tests, from tests/test-passwords.txt: the one list that
// the run's leak scan (scripts/run-tests) looks for in everything a run wrote.
// A password typed or given to a server that is not on it fails the test, so a
// new one cannot slip past the scan.

#include <string>

// The password listed under `name`; fails the running test when there is none.
std::string TestPassword(const std::string& name);

// Fails the running test unless `password` holds a password of the list, so
// that the scan finds it wherever it turns up; whether it does.
bool ExpectListedPassword(const std::string& password);
