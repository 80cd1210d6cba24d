#pragma once
// What the desktop tests of the Linux and the Windows program share about the
// program: its window titles, the config.txt they write for it, and the check
// that no typed password turns up in what it printed.

#include <string>
#include <vector>

extern const char* const MAIN_TITLE;
extern const char* const MAIN_TITLE_RCON;

// "127.0.0.1", the port and the mode, one a line.
std::string ConfigText(int port, const std::string& mode);

// Fails the running test for each of `secrets` that `text` holds; true when
// none is there. `where` names the text in the failure.
bool ExpectNoSecretIn(const std::string& text, const std::vector<std::string>& secrets,
                      const std::string& where);
