#pragma once
// The keyboard (Tab) order of the window, where the toolkit's controls add
// stops of their own.

class wxComboBox;

// On GTK an editable combo box is an entry and a button that opens its list,
// and Tab stops at both: Tab from the command word landed on that button, and
// the argument typed next went nowhere. The button leaves the Tab order (its
// list still opens with Alt+Down and the mouse). Elsewhere the box is one
// stop already and nothing is done.
void KeepOneTabStop(wxComboBox* box);
