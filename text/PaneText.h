#pragma once
// How text is shown in the answers pane: long lines broken, the pane kept
// within a bound, and text found in it. Pure text work; ui/AnswersPaneControl.h applies
// it to the control.

#include <wx/string.h>

#include <cstddef>
#include <functional>

// The pane lays out a whole line again each time text is appended to it, so a
// server sending megabytes without a line end would make every chunk cost
// more than the one before, until the window stops answering. Lines longer
// than this are shown broken into lines of this length; console output never
// comes near it.
constexpr size_t MAX_SHOWN_LINE = 1024;

// `text` as the pane shows it: a line feed is inserted wherever a line would
// grow past MAX_SHOWN_LINE characters. `column` is the length of the pane's
// last line, carried from one call to the next.
wxString BreakLongLines(const wxString& text, size_t& column);

// The pane keeps the newest text up to this many characters: a console left
// open all day on a busy server would otherwise grow without end, and a
// toolkit text control holds several bytes for each character it shows.
constexpr size_t MAX_PANE_CHARACTERS = 4 << 20;

// The pane's first line once earlier lines have been dropped.
extern const wxString EARLIER_LINES_REMOVED;

// What to take off the front of `text` (the pane's text, or text held for
// it) so that it keeps within `bound`: the characters [from, to) are
// replaced by EARLIER_LINES_REMOVED when `addNote`, else removed. Only whole
// lines go, down to three quarters of the bound, so that trimming is rare;
// a text that already begins with the note keeps it. Nothing when `text`
// is within the bound (to == from).
struct PaneTrim
{
    size_t from = 0;
    size_t to = 0;
    bool addNote = false;
};

PaneTrim TrimToBound(const wxString& text, size_t bound = MAX_PANE_CHARACTERS);

// The same rule over a pane read line by line, which is cheap where reading
// its whole text is not: how many lines to drop from the top of `total`
// characters in `lineCount` lines, `lineLength(i)` characters each with its
// line end, keeping the first `kept` lines (the note) where they are.
size_t LinesToDrop(size_t total, size_t bound, size_t lineCount, size_t kept,
                   const std::function<size_t(size_t)>& lineLength);

// Where `what` next occurs in `text` at or after `start`, ignoring case
// unless `matchCase`, wrapping around to the beginning; wxString::npos when
// nowhere. `wrapped` tells that the match lies before `start`.
size_t FindWrapping(const wxString& text, const wxString& what, size_t start, bool matchCase,
                    bool& wrapped);
