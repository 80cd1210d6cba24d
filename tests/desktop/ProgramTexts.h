#pragma once
// What the desktop tests know of the program's texts: its window titles, the
// config.txt they write for it, and the check that no typed password turns up
// in what it printed or showed.

#include <string>
#include <vector>

extern const char* const MAIN_TITLE;
extern const char* const MAIN_TITLE_RCON;
// The password dialogs have no caption.
extern const char* const PASSWORD_DIALOG;
// The three questions of Connect without config.txt: "Use rcon?", the host,
// then the port (whose caption differs in one letter).
extern const char* const MODE_DIALOG;
extern const char* const HOST_DIALOG;
extern const char* const PORT_DIALOG;

// config.txt: the host, the port and the mode, one a line; `afterPort`
// follows the number on its line (a note, as admins write them).
std::string ConfigText(const std::string& host, int port, const std::string& mode,
                       const std::string& afterPort = "");
// The same on 127.0.0.1, where every server of the tests listens.
std::string ConfigText(int port, const std::string& mode, const std::string& afterPort = "");

// Fails the running test for each of `secrets` that `text` holds; true when
// none is there. `where` names the text in the failure.
bool ExpectNoSecretIn(const std::string& text, const std::vector<std::string>& secrets,
                      const std::string& where);
