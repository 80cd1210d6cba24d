#pragma once
// The text codec's promise, checked from outside: the bytes and the decoded
// text hold the same lines (a line feed reads as itself either way), and each
// line is UTF-8 where its bytes are valid UTF-8, else one character a byte.

#include <wx/string.h>

#include <string>

#include "text/TextCodec.h"
#include "text/Utf8.h"

inline bool DecodesLineByLine(const std::string& bytes, const wxString& text)
{
    size_t byteAt = 0, textAt = 0;
    while (byteAt < bytes.size())
    {
        const size_t byteFeed = bytes.find('\n', byteAt);
        const size_t textFeed = text.find('\n', textAt);
        const size_t byteEnd = byteFeed == std::string::npos ? bytes.size() : byteFeed + 1;
        const size_t textEnd = textFeed == wxString::npos ? text.length() : textFeed + 1;
        const std::string line = bytes.substr(byteAt, byteEnd - byteAt);
        const wxString decoded = text.substr(textAt, textEnd - textAt);
        if (IsValidUtf8(line.data(), line.size()))
        {
            if (ToWireBytes(decoded) != line)
                return false;
        }
        else
        {
            if (decoded.length() != line.size())
                return false;
            for (size_t i = 0; i < line.size(); ++i)
                if (decoded[i].GetValue() != static_cast<unsigned char>(line[i]))
                    return false;
        }
        byteAt = byteEnd;
        textAt = textEnd;
    }
    return textAt == text.length();
}
