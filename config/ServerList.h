#pragma once
// servers.txt beside the executable: the servers an admin picks from the
// Server menu instead of typing host, port and mode again. One server a line:
//   host  port  console-word  name...
// separated by runs of blanks or tabs; the name is the rest of the line and may
// hold blanks. Blank lines and lines whose first non-blank character is '#'
// are notes. The file is only read, once at start-up; it never holds a
// password.

#include <wx/string.h>

#include <vector>

struct ConsoleKind;

struct ListedServer
{
    wxString host;
    wxString port; // read as config.txt's port line when the server is chosen
    const ConsoleKind* kind = nullptr;
    wxString name;
};

struct ServerList
{
    std::vector<ListedServer> servers;
    size_t skippedLines = 0;     // lines that named no usable server
    size_t firstSkippedLine = 0; // its line number, counted from 1; 0 when none
};

// The menu has room for this many; lines after the last of them are not read.
constexpr size_t MAX_LISTED_SERVERS = 100;
// The first this many have Ctrl+1 to Ctrl+9.
constexpr size_t SERVERS_WITH_KEYS = 9;

ServerList ReadServerList(const std::vector<wxString>& lines);

// What the status bar says after start-up about lines that were skipped;
// empty when none was.
wxString SkippedServerLinesText(const ServerList& list);

// The server's menu entry: its name, then host, port and console word beside
// it. The entry at `index` of the list shows its key (Ctrl+1 ...) at the
// right, and the key works.
wxString ServerMenuLabel(const ListedServer& server, size_t index);
