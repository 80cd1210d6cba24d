// Every console word, in one list: adding a game adds its file and a row here.
#include "games/ConsoleKind.h"

#include "games/Games.h"

const std::vector<const ConsoleKind*>& ConsoleKinds()
{
    static const std::vector<const ConsoleKind*> kinds = {
        &RConKind(),
        &NetportKind(),
        &MinecraftKind(),
        &RustKind(),
        &SquadKind(),
        &ZomboidKind(),
        &ConanKind(),
        &ArkKind(),
        &PalworldKind(),
        &FactorioKind(),
        &TeeworldsKind(),
        &DdnetKind(),
        &SevenDaysKind(),
    };
    return kinds;
}

const ConsoleKind* FindConsoleKind(const wxString& word)
{
    for (const ConsoleKind* kind : ConsoleKinds())
        if (word == kind->word)
            return kind;
    return nullptr;
}

namespace
{
// Characters that turn the direction of the text after them: a player named
// "\u202E..." would show the Steam id beside the name backwards.
bool IsDirectionControl(wxUniChar c)
{
    const auto code = c.GetValue();
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
           code == 0x200E || code == 0x200F;
}
} // namespace

wxString ShownText(const ConsoleKind& kind, const wxString& text)
{
    wxString shown = kind.shownText ? kind.shownText(text) : text;
    // Most text holds none: no copy then.
    bool any = false;
    for (wxString::const_iterator it = shown.begin(); it != shown.end() && !any; ++it)
        any = IsDirectionControl(*it);
    if (!any)
        return shown;
    wxString kept;
    kept.reserve(shown.length());
    for (wxString::const_iterator it = shown.begin(); it != shown.end(); ++it)
        if (!IsDirectionControl(*it))
            kept += *it;
    return kept;
}
