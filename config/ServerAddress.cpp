#include "config/ServerAddress.h"

#include <wx/wxcrt.h>

namespace
{
const long MAX_PORT = 65535;
const char* const UNSET_ADDRESS = "0.0.0.0";

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The four numbers of a dotted address, each read in decimal.

bool DottedQuadParts(const wxString& text, long parts[4])
{
    int count = 0;
    size_t i = 0;
    while (i < text.length())
    {
        size_t digits = 0;
        long value = 0;
        for (; i < text.length() && IsDigit(text[i]) && digits < 4; ++i, ++digits)
            value = value * 10 + (text[i] - '0');
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        parts[count++] = value;
        if (i == text.length())
            break;
        if (text[i] != '.' || count == 4)
            return false;
        ++i;
        if (i == text.length())
            return false;
    }
    return count == 4;
}
} // namespace

bool IsDottedQuad(const wxString& text)
{
    long parts[4];
    return DottedQuadParts(text, parts);
}

long LeadingPortNumber(const wxString& text)
{
    long port = -1;
    for (size_t i = 0; i < text.length() && IsDigit(text[i]); ++i)
    {
        port = (port < 0 ? 0 : port * 10) + (text[i] - '0');
        if (port > MAX_PORT)
            return -1;
    }
    return port;
}

bool SetServerHost(wxIPV4address& address, const wxString& host)
{
    // The toolkit refuses an empty host with an assertion of its own.
    if (host.empty())
        return false;
    wxString name = host;
    if (host.find_first_not_of("0123456789.") == wxString::npos)
    {
        long parts[4];
        if (!DottedQuadParts(host, parts))
            return false;
        // The system's resolver reads "010" as octal 8; an admin means 10.
        name.Printf("%ld.%ld.%ld.%ld", parts[0], parts[1], parts[2], parts[3]);
    }
    return address.Hostname(name) && address.IPAddress() != UNSET_ADDRESS;
}

bool SetServerHostV6(wxIPV6address& address, const wxString& literal)
{
    if (literal.find(':') == wxString::npos ||
        literal.find_first_not_of("0123456789abcdefABCDEF:.") != wxString::npos)
        return false;
    if (!address.Hostname(literal))
        return false;
    const wxString resolved = address.IPAddress();
    return !resolved.empty() && resolved != "::";
}

TypedHost SplitTypedHost(const wxString& text)
{
    TypedHost typed;
    if (text.StartsWith("["))
    {
        const size_t close = text.find(']');
        if (close != wxString::npos && (close + 1 == text.length() || text[close + 1] == ':'))
        {
            typed.host = text.substr(1, close - 1);
            typed.ipv6 = true;
            if (close + 1 < text.length())
                typed.port = text.substr(close + 2);
            return typed;
        }
    }
    const size_t colon = text.find(':');
    // One colon and digits after it: a port. More colons are an IPv6
    // address written without brackets, and no port.
    if (colon != wxString::npos && text.find(':', colon + 1) == wxString::npos)
    {
        const wxString port = text.substr(colon + 1);
        if (!port.empty() && port.find_first_not_of("0123456789") == wxString::npos)
        {
            typed.host = text.substr(0, colon);
            typed.port = port;
            return typed;
        }
    }
    else if (colon != wxString::npos)
    {
        typed.host = text;
        typed.ipv6 = true;
        return typed;
    }
    typed.host = text;
    return typed;
}

bool SetServerPort(wxIPaddress& address, const wxString& port)
{
    if (port.empty())
        return false;
    // The toolkit's text form would also take " 27015" as a number; only a
    // name is looked up there, and names begin with a letter.
    if (!IsDigit(port[0]))
        return wxIsalpha(port[0]) && address.Service(port);
    const long number = LeadingPortNumber(port);
    return number >= 0 && address.Service(static_cast<unsigned short>(number));
}
