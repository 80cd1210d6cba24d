#pragma once
// A command line as the user composes it: the command box's word and the
// argument field's text, and how the two are joined when the line is sent.

#include <wx/string.h>

struct CommandLine
{
    wxString command;
    wxString argument;

    bool operator==(const CommandLine& other) const
    {
        return command == other.command && argument == other.argument;
    }
    // The text that goes to the server.
    wxString Text() const { return command + argument; }
};

// The line as it is sent. The command box offers its words with a space at the
// end, but a word typed by hand has none, and "say" and "hello" would reach the
// server as "sayhello": when neither side has a blank where they meet and both
// have text, one space is added to the command. Everything else goes as typed.
CommandLine LineToSend(const CommandLine& typed);
