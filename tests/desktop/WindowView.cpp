/*
 * Splits the reader's escaped tab-separated lines and answers questions about a control's UTF-8
 * text by characters: its end, its length and its selected part.
 */
#include "tests/desktop/WindowView.h"

#include <algorithm>

std::vector<std::string> UnescapedFields(const std::string& line)
{
    // Starts with one field, so an empty line gives one empty field and a leading tab gives an
    // empty first field.
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '\t')
        {
            fields.emplace_back();
            continue;
        }
        // A backslash at the very end is kept as is; \t, \n and \r decode to control characters,
        // and any other escaped character, a backslash among them, stands for itself.
        if (line[i] != '\\' || i + 1 == line.size())
        {
            fields.back() += line[i];
            continue;
        }
        const char next = line[++i];
        fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return fields;
}

std::string ViewedControl::TextEnd(size_t bytes) const
{
    const std::string& end = textTail.empty() ? text : textTail;
    // Counts bytes, not characters; a shorter text is returned whole.
    return end.substr(end.size() - std::min(bytes, end.size()));
}

namespace
{
// UTF-8: every byte but a continuation byte starts a character.
bool StartsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Where character `index` of `text` begins; its size when the text is shorter.
size_t ByteOfCharacter(const std::string& text, long long index)
{
    for (size_t byte = 0; byte < text.size(); ++byte)
        if (StartsCharacter(text[byte]) && index-- == 0)
            return byte;
    return text.size();
}
} // namespace

long long ViewedControl::TextLength() const
{
    // A negative textLength means the reader reported none, so the characters of text are counted;
    // for a text read by its ends that covers only what was read.
    if (textLength >= 0)
        return textLength;
    long long characters = 0;
    for (const char c : text)
        characters += StartsCharacter(c);
    return characters;
}

std::string ViewedControl::SelectedText() const
{
    // Selection bounds are character positions: in "héllo", 1 to 3 maps to bytes 1 to 4 and yields
    // "él".
    if (selectionStart < 0 || selectionEnd <= selectionStart)
        return std::string();
    const size_t from = ByteOfCharacter(text, selectionStart);
    return text.substr(from, ByteOfCharacter(text, selectionEnd) - from);
}
