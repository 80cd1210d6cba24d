#pragma once
// A realistic answer to "status" with any number of player rows, for the
// benchmarks of reading it (here) and of the frame's ParseStatus with its
// drop-down list.

#include <wx/string.h>

inline wxString MakeStatusAnswer(size_t rows)
{
    wxString text = "hostname: Bench Server\n"
                    "version : 1.0.0.70/15 5394 secure\n"
                    "udp/ip  : 127.0.0.1:27015\n"
                    "map     : de_dust2 at: 0 x, 0 y, 0 z\n";
    text << "players : " << rows << " (64 max)\n\n"
         << "# userid name uniqueid connected ping loss state rate adr\n";
    for (size_t i = 0; i < rows; ++i)
    {
        // Every eighth player is a bot, which has no Steam id.
        if (i % 8 == 7)
            text << "# " << i + 2 << " \"Bot " << i << "\" BOT active\n";
        else
            text << "# " << i + 2 << " \"Player " << i << "\" STEAM_0:" << i % 2 << ':' << i
                 << " 01:02 40 0 active 20000 127.0.0.1:27005\n";
    }
    return text + "#end\n";
}
