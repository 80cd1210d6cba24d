#pragma once
// The format codes game servers put into their text, removed for showing.

#include <wx/string.h>

// Minecraft: a section sign followed by a colour or style code (0-9, a-f,
// k-o, r, either case), and the hex colour form §x§R§R§G§G§B§B. A section
// sign before anything else stays, as it is no code.
wxString WithoutSectionCodes(const wxString& text);

// ARK: the chat's colour tags, <RichColor Color="1, 0, 0, 1"> and the </>
// that closes one. A tag never spans lines; an unclosed one stays as text.
wxString WithoutRichColorTags(const wxString& text);
