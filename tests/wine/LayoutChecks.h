#pragma once
// What a user sees of the main window's layout under Wine, judged from the
// window reader's rectangles and text sizes and from the screen's pixels.
// Each check reports its faults as failures of the running test.

#include "tests/desktop/WindowView.h"

// Every control inside the window, each one of a group inside that group and
// below its caption, and no two of them over each other.
void ExpectEveryControlInPlace(const WindowView& view);

// Every button's caption inside the button with a margin for its border, and
// every group's and label's inside its group or label.
void ExpectEveryCaptionWhole(const WindowView& view);

// The player drop-down shows the system's colour of a field where it shows
// no text: the screen is read along the middle of its left half.
void ExpectPlayerListDrawnAsField(const WindowView& view);
