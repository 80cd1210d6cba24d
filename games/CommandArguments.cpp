/*
 * Decides whether a player's name can go into a Kick or Ban command line as one argument. For a
 * quoted field the server only records, it strips the name instead of refusing it.
 */
#include "games/CommandArguments.h"

const char* const NO_PLAYER_TO_KICK = "Can't kick: No player selected.";
const char* const NO_PLAYER_TO_BAN = "Can't ban: No player selected.";
const char* const KICK_REASON = "kicked by remote console";
const char* const BAN_REASON = "banned by remote console";

namespace
{
// Code points below 0x20, and 0x7F through 0x9F: the C0 controls, DEL and the C1 controls.
bool IsControl(wxUniChar c)
{
    const auto code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Every Unicode space, the no-break ones too: a server may split its
// arguments at any of them, and refusing a rare name costs only typing it.
bool IsBlank(wxUniChar c)
{
    const auto code = c.GetValue();
    return code == 0x20 || code == 0xA0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200B) ||
           code == 0x2028 || code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x3000 ||
           code == 0xFEFF;
}
} // namespace

bool CanStandAsArgument(const wxString& name, ArgumentForm form)
{
    // An empty name is refused in either form.
    if (name.empty())
        return false;
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
    {
        const wxUniChar c = *it;
        if (IsControl(c))
            return false;
        // Control characters are refused in both forms, blanks only when Bare, quotes and
        // backslashes only when Quoted. For example, "Big Al" passes Quoted but fails Bare.
        if (form == ArgumentForm::Bare && IsBlank(c))
            return false;
        if (form == ArgumentForm::Quoted && (c == '"' || c == '\\'))
            return false;
    }
    return true;
}

// Characters are dropped, not replaced, so the result can be empty. For example, A"b\c becomes
// Abc.
wxString ForRecordField(const wxString& name)
{
    wxString kept;
    kept.reserve(name.length());
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
        if (*it != '"' && *it != '\\' && !IsControl(*it))
            kept += *it;
    return kept;
}
