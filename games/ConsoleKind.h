#pragma once
// A console word names how Veltrane speaks to one kind of server: config.txt's
// third line and servers.txt's mode column hold it. Each word is described
// once, in a small file of this folder: the transport and its habits, the
// command that lists the players and how its answer is read, what Kick and
// Ban prepare, and how the server's text is cleaned for showing. The window
// asks the description; it never asks which game it is.

#include <wx/string.h>

#include <vector>

#include "games/ListEndLine.h"
#include "games/PlayerCommand.h"
#include "games/StatusAnswer.h"
#include "transport/Dialect.h"

// Which status-bar words a connection of the kind is told in. The words
// themselves are the controller's.
enum class StatusWords
{
    RCon,            // "RCON connected.", "Can't connect RCON: Already connected." ...
    UnansweredLogin, // "Connected." once the connection is made: no verdict ever comes
    AnsweredLogin    // "Connected." once the server accepted the password
};

struct ConsoleKind
{
    const char* word; // as written in the files
    // What the title says while the kind is in force ("rcon Mode",
    // "Minecraft"); nullptr for the plain title.
    const char* title;
    // The transport and the habits of its servers; the alternative it holds
    // chooses the transport.
    Dialect dialect;
    StatusWords words;
    // What GetStatus sends, and how the answer is read into the labels and
    // the player list.
    const char* listCommand;
    StatusAnswer (*readList)(const wxString& answer);
    // Text consoles stream their answers: the server's own line that ends a
    // list answer; none where only a quiet second tells.
    ListEndLine listEnd;
    // A line sent right behind the list command for a console whose list
    // answer has no end of its own: its echo is the end line. A fresh token
    // follows it and the end line's text on every request, so that no player
    // can end the list by writing the same words. nullptr for none.
    const char* listEndCommand;
    // What Kick and Ban prepare for the picked player (Prepare reads them).
    PlayerCommand kick;
    PlayerCommand ban;
    // The status-bar texts when Kick or Ban has nobody to name.
    const char* kickRefused;
    const char* banRefused;
    // Said after "Authentication failed." when the server punishes a wrong
    // password (Rust bans the address); nullptr for nothing.
    const char* refusalNote;
    // The server's answers end without a line end of their own (Minecraft
    // joins even the lines of one output without one): each answer is shown
    // from the start of a line, never glued to the one before.
    bool answersLackLineEnd;
    // The server's text as shown: the game's format codes removed. nullptr:
    // as it came.
    wxString (*shownText)(const wxString& text);
};

// Source dedicated servers, over RCON and over the netport console port.
const ConsoleKind& RConKind();
const ConsoleKind& NetportKind();

// The kind a word names, nullptr for none. Words are matched exactly.
const ConsoleKind* FindConsoleKind(const wxString& word);
// Every kind, in the order the README lists them.
const std::vector<const ConsoleKind*>& ConsoleKinds();

// The text of the server as a kind shows it.
wxString ShownText(const ConsoleKind& kind, const wxString& text);
