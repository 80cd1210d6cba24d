#pragma once
// GetStatus's wait for the answer to the list command it sent. Armed when the
// command goes out, and only then; finished when the answer is whole;
// cancelled by a Disconnect, a new Connect or an exchange that did not end,
// so that no later text is ever read as a list answer.

#include <wx/string.h>

#include <cstddef>

// The most text one collection keeps, in characters: far beyond any server's
// player list, so reaching it means the server never ends its answer and the
// console is streaming its log instead.
constexpr size_t STATUS_COLLECTION_MOST = 1 << 20;

class StatusWait
{
public:
    // `endText`: a streamed answer is whole once it holds this ("#end");
    // nullptr where only a quiet second ends it.
    void Arm(const char* endText = nullptr);
    void Cancel();
    bool Armed() const { return m_armed; }

    // Collects streamed text; true once the answer is whole: the end text
    // has come, or the collection has reached STATUS_COLLECTION_MOST
    // characters, past which nothing more is kept. Only the new text, and the
    // few characters before it, is searched, so a long answer costs time
    // linear in its length.
    bool Feed(const wxString& text);
    // Disarms, and hands out what was collected.
    wxString Finish();

private:
    bool m_armed = false;
    wxString m_endText;
    wxString m_collected;
};
