#include "games/PlayerCommand.h"

#include <string_view>

const char* const NO_PLAYER_TO_KICK = "Can't kick: No player selected.";
const char* const NO_PLAYER_TO_BAN = "Can't ban: No player selected.";
const char* const KICK_REASON = "kicked by remote console";
const char* const BAN_REASON = "banned by remote console";

namespace
{
enum class ArgumentForm
{
    Bare,  // the server's parser ends the argument at the first blank
    Quoted // between double quotes
};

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

// Whether `value` reaches the server whole, as one argument in that form, so
// that the command names that player and nobody else. A backslash is refused
// inside quotes too: a parser that reads escapes would take `\"` as part of
// the name and end the argument elsewhere.
PrepareRefusal WhyNotArgument(const wxString& value, ArgumentForm form)
{
    if (value.empty())
        return PrepareRefusal::NoId;
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it)
    {
        const wxUniChar c = *it;
        if (IsControl(c))
            return PrepareRefusal::Control;
        if (form == ArgumentForm::Bare && IsBlank(c))
            return PrepareRefusal::Blank;
        if (form == ArgumentForm::Quoted && c == '"')
            return PrepareRefusal::Quote;
        if (form == ArgumentForm::Quoted && c == '\\')
            return PrepareRefusal::Backslash;
    }
    return PrepareRefusal::None;
}

// A name for a quoted field that the server only records: the id beside it
// decides whom the command hits.
wxString ForRecordField(const wxString& name)
{
    wxString kept;
    kept.reserve(name.length());
    for (wxString::const_iterator it = name.begin(); it != name.end(); ++it)
        if (*it != '"' && *it != '\\' && !IsControl(*it))
            kept += *it;
    return kept;
}

wxString Quoted(const wxString& text)
{
    return "\"" + text + "\"";
}

wxString TextOf(const char* text)
{
    return text ? wxString(text) : wxString();
}

bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// The argument as it is being written, and the first reason it cannot be.
struct Filling
{
    const PlayerCommand& rule;
    const PlayerEntry& player;
    wxString argument = {};
    bool named = false;
    PrepareRefusal refusal = PrepareRefusal::None;

    void Name(const wxString& value, ArgumentForm form)
    {
        named = true;
        if (refusal == PrepareRefusal::None)
            refusal = WhyNotArgument(value, form);
        if (refusal == PrepareRefusal::None && rule.selectorSign &&
            value.StartsWith(rule.selectorSign))
            refusal = PrepareRefusal::TargetSelector;
    }

    // One place, without its braces; a place of no known name stays as
    // written.
    void Fill(std::string_view place)
    {
        const std::string_view written = place;
        const bool recorded = TakePrefix(place, "recorded ");
        const bool quoted = recorded || TakePrefix(place, "quoted ");
        wxString value;
        if (place == "id" || place == "banId" || place == "name")
        {
            value = place == "id" ? player.id : place == "banId" ? player.banId : player.name;
            if (recorded)
                value = ForRecordField(value);
            else
                Name(value, quoted ? ArgumentForm::Quoted : ArgumentForm::Bare);
        }
        else if (place == "reason" && !recorded)
            value = TextOf(rule.reason);
        else if (place == "length" && !recorded)
            value = TextOf(rule.length);
        else
        {
            argument += "{" + wxString(written.data(), written.size()) + "}";
            return;
        }
        argument += quoted ? Quoted(value) : value;
    }
};
} // namespace

PreparedCommand Prepare(const PlayerCommand& rule, const PlayerEntry& player)
{
    const std::string_view pattern = rule.argument ? rule.argument : "";
    Filling filling{rule, player};
    size_t at = 0;
    for (size_t open; (open = pattern.find('{', at)) != std::string_view::npos;)
    {
        const size_t close = pattern.find('}', open);
        if (close == std::string_view::npos)
            break;
        filling.argument.append(pattern.data() + at, open - at);
        filling.Fill(pattern.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    filling.argument.append(pattern.data() + at, pattern.size() - at);
    PreparedCommand prepared;
    prepared.refusal = filling.named ? filling.refusal : PrepareRefusal::NoId;
    if (prepared.refusal == PrepareRefusal::None)
        prepared.line = {rule.verb, filling.argument};
    return prepared;
}
