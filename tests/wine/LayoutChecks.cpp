/*
 * Three gtest checks of a WindowView captured from the main window under Wine. LAYOUT names each
 * control by a pointer to member, together with the group box that holds it. The placement check
 * uses it to test each control against the window and against its group below the caption, then
 * tests every pair for overlap, skipping a group paired with one of its own members. The caption
 * check compares measured text sizes with control boxes, keeping a margin on buttons scaled by
 * DPI. The field check reads one row of screen pixels and requires all of them to equal the field
 * colour the reader reported.
 */
#include "tests/wine/LayoutChecks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/wine/ScreenPixels.h"

namespace
{
// One row of LAYOUT: the name printed on failure, the control, and the group box it must lie in.
struct Placed
{
    const char* name;
    ControlOf control;
    ControlOf group; // nullptr: the frame's own
};

// The groups are rows as well, so they are checked against the window and against the other
// top-level controls.
const std::vector<Placed> LAYOUT = {
    {"status line", &WindowView::statusLine, nullptr},
    {"Server Info group", &WindowView::infoBox, nullptr},
    {"hostname label", &WindowView::hostnameLabel, &WindowView::infoBox},
    {"map label", &WindowView::mapLabel, &WindowView::infoBox},
    {"players label", &WindowView::playersLabel, &WindowView::infoBox},
    {"spare label", &WindowView::spareLabel, &WindowView::infoBox},
    {"player list", &WindowView::playerList, &WindowView::infoBox},
    {"kick button", &WindowView::kickButton, &WindowView::infoBox},
    {"ban button", &WindowView::banButton, &WindowView::infoBox},
    {"Server Answers group", &WindowView::answersBox, nullptr},
    {"answers pane", &WindowView::answers, &WindowView::answersBox},
    {"Server Commands group", &WindowView::commandsBox, nullptr},
    {"command box", &WindowView::commandBox, &WindowView::commandsBox},
    {"argument field", &WindowView::argumentField, &WindowView::commandsBox},
    {"Send button", &WindowView::sendButton, &WindowView::commandsBox},
};

// Edges count as inside: a control flush with its group's right edge passes.
bool Inside(const WindowRect& inner, const WindowRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Rectangles are half-open, so sharing only an edge is not an overlap. For example, a at x 0 with
// width 10 and b at x 10: 10 < 10 fails, so the result is false.
bool Overlap(const WindowRect& a, const WindowRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Describe(const WindowRect& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d at (%d, %d)", rect.width, rect.height, rect.x, rect.y);
    return text;
}

std::string Hex(long colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06lx", colour);
    return text;
}

// A classic button's border and the focus rectangle inside it take this much
// on each side, in device-independent pixels.
constexpr int BUTTON_EDGE_DIP = 3;
} // namespace

void ExpectEveryControlInPlace(const WindowView& view)
{
    for (const Placed& placed : LAYOUT)
    {
        const ViewedControl& control = view.*placed.control;
        // ASSERT returns from this check at the first control the reader did not find, since its
        // box means nothing.
        ASSERT_TRUE(control.found) << placed.name;
        EXPECT_TRUE(Inside(control.box, view.box)) << placed.name << " " << Describe(control.box)
                                                   << " leaves the window " << Describe(view.box);
        if (!placed.group)
            continue;
        const ViewedControl& group = view.*placed.group;
        // The caption is a line of text across the group's top edge.
        const WindowRect belowCaption = {group.box.x, group.box.y + group.textHeight,
                                         group.box.width, group.box.height - group.textHeight};
        // A caption height of zero fails, so an unmeasured caption cannot pass by leaving the
        // whole box.
        EXPECT_TRUE(group.textHeight > 0 && Inside(control.box, belowCaption))
            << placed.name << " " << Describe(control.box)
            << " is not inside its group below the caption, " << Describe(belowCaption);
    }
    for (size_t i = 0; i < LAYOUT.size(); ++i)
        for (size_t j = i + 1; j < LAYOUT.size(); ++j)
        {
            const Placed& first = LAYOUT[i];
            const Placed& second = LAYOUT[j];
            // A group and the controls inside it overlap by design. Members of the same group, or
            // of different groups, must not overlap.
            if (second.group == first.control || first.group == second.control)
                continue;
            const WindowRect& a = (view.*first.control).box;
            const WindowRect& b = (view.*second.control).box;
            EXPECT_FALSE(Overlap(a, b)) << first.name << " " << Describe(a) << " and "
                                        << second.name << " " << Describe(b) << " overlap";
        }
}

void ExpectEveryCaptionWhole(const WindowView& view)
{
    ASSERT_GT(view.dpi, 0);
    // Three DIPs are scaled by integer division. At 96 dpi the edge is 3; at 144 dpi it is 4,
    // because 4.5 is truncated.
    const int edge = BUTTON_EDGE_DIP * view.dpi / 96;
    for (ControlOf button :
         {&WindowView::kickButton, &WindowView::banButton, &WindowView::sendButton})
    {
        const ViewedControl& shown = view.*button;
        EXPECT_GT(shown.textWidth, 0) << shown.text;
        // The caption plus the edge on both sides must fit the button's width.
        EXPECT_LE(shown.textWidth + 2 * edge, shown.box.width) << shown.text;
        EXPECT_LE(shown.textHeight + 2 * edge, shown.box.height) << shown.text;
    }
    // Groups and labels get no margin; their text must only fit inside their boxes.
    for (ControlOf captioned :
         {&WindowView::infoBox, &WindowView::answersBox, &WindowView::commandsBox,
          &WindowView::hostnameLabel, &WindowView::mapLabel, &WindowView::playersLabel})
    {
        const ViewedControl& shown = view.*captioned;
        EXPECT_GT(shown.textWidth, 0) << shown.text;
        EXPECT_LE(shown.textWidth, shown.box.width) << shown.text;
        EXPECT_LE(shown.textHeight, shown.box.height) << shown.text;
    }
}

void ExpectPlayerListDrawnAsField(const WindowView& view)
{
    // -1 means the reader gave no colour; comparing against it would be meaningless.
    ASSERT_NE(view.fieldColour, -1) << "the reader did not tell the field colour";
    const WindowRect list = view.playerList.box;
    // The row is one pixel high, a quarter of the list's width, starting a quarter in at
    // mid-height. For a list at x 10 with width 200, it spans x 60 to 109.
    const WindowRect middle = {list.x + list.width / 4, list.y + list.height / 2, list.width / 4,
                               1};
    const std::vector<uint32_t> pixels = ScreenPixels(middle);
    // ScreenPixels gives an empty vector when the screen could not be read; this stops the check
    // there.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(middle.width));
    int others = 0;
    long other = -1;
    for (uint32_t pixel : pixels)
        if (static_cast<long>(pixel) != view.fieldColour)
        {
            ++others;
            // Only the last differing pixel is kept, for the message.
            other = pixel;
        }
    EXPECT_EQ(others, 0) << "the player list shows " << Hex(other) << " where a field shows "
                         << Hex(view.fieldColour) << " (" << others << " of " << pixels.size()
                         << " pixels along " << Describe(middle) << ")";
}
