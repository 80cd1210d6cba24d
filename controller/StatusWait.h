#pragma once
// GetStatus's wait for the answer to the list command it sent. Armed when the
// command goes out, and only then; finished when the answer is whole;
// cancelled by a Disconnect, a new Connect or an exchange that did not end,
// so that no later text is ever read as a list answer.

#include <wx/string.h>

#include <cstddef>

#include "games/ListEndLine.h"

// The most text one collection keeps, in characters: far beyond any server's
// player list, so reaching it means the server never ends its answer and the
// console is streaming its log instead.
constexpr size_t STATUS_COLLECTION_MOST = 1 << 20;

class StatusWait
{
public:
    // `endLine`: a streamed answer is whole once that line has come whole;
    // none where only a quiet second, or the exchange, ends it.
    void Arm(const ListEndLine& endLine = ListEndLine());
    void Cancel();
    bool Armed() const { return m_armed; }

    // Collects streamed text; true once the answer is whole: its end line has
    // come, ended by a line feed, or the collection has reached
    // STATUS_COLLECTION_MOST characters, past which nothing more is kept.
    // Each line is looked at once, when its line feed comes, so a long answer
    // costs time linear in its length.
    bool Feed(const wxString& text);
    // Disarms, and hands out what was collected.
    wxString Finish();

private:
    bool m_armed = false;
    ListEndLine m_endLine;
    wxString m_collected;
    size_t m_lineStart = 0; // where the line not yet ended begins
};
