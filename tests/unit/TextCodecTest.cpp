// Text to wire bytes and back, and file bytes to text: valid UTF-8 round-trips,
// any other line decodes one character per byte so nothing is lost.
#include <gtest/gtest.h>

#include "text/TextCodec.h"

namespace
{
using namespace std::string_literals;

TEST(TextCodec, ValidTextSurvivesEncodeAndDecode)
{
    const struct
    {
        wxString text;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"status\n", "status\n"},
        {wxString(L"\u0425\u043e\u0440\u0451\u043a \u00c5"),
         "\xD0\xA5\xD0\xBE\xD1\x80\xD1\x91\xD0\xBA \xC3\x85"},
        {wxString(L"x\u0085y"), "x\xC2\x85y"},
        {wxString::FromUTF8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ToWireBytes(c.text), c.bytes);
        EXPECT_EQ(FromWireBytes(c.bytes), c.text);
        EXPECT_EQ(FromFileBytes(c.bytes), c.text);
    }
}

TEST(TextCodec, InvalidBytesDecodeOneCharacterEach)
{
    const std::vector<std::string> inputs = {"\xFF",         "caf\xE9",          "\xC0\x80",
                                             "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xE2\x82",
                                             "\xC3\x85 \xFF"};
    for (const std::string& bytes : inputs)
    {
        for (const wxString& text : {FromWireBytes(bytes), FromFileBytes(bytes)})
        {
            ASSERT_EQ(text.length(), bytes.size());
            for (size_t i = 0; i < bytes.size(); ++i)
                EXPECT_EQ(static_cast<unsigned>(text[i].GetValue()),
                          static_cast<unsigned char>(bytes[i]));
        }
    }
}
// Each line reads on its own: a name a server sends in a Latin code page
// garbles no other line of the answer, and a text that is valid UTF-8 as a
// whole reads as UTF-8 throughout.
TEST(TextCodec, EachLineIsReadOnItsOwn)
{
    const struct
    {
        const char* what;
        std::string bytes;
        wxString text;
    } cases[] = {
        {"Latin-1 line among UTF-8 lines", "J\xC3\xBCrgen\nJ\xFCrgen\nJ\xC3\xBCrgen\n",
         wxString(L"J\u00FCrgen\nJ\u00FCrgen\nJ\u00FCrgen\n")},
        {"Latin-1 last line, without a line feed", "\xC3\xA9t\xC3\xA9\ncaf\xE9",
         wxString(L"\u00E9t\u00E9\ncaf\u00E9")},
        {"character cut by the line's end", "ok\xE2\x82\n\xE2\x82\xAC",
         wxString(L"ok\u00E2\u0082\n\u20AC")},
        {"CR LF line ends", "caf\xE9\r\n\xC3\xA9t\xC3\xA9\r\n",
         wxString(L"caf\u00E9\r\n\u00E9t\u00E9\r\n")},
        {"empty lines", "\n\n\xFF\n\n", wxString(L"\n\n\u00FF\n\n")},
        {"UTF-8 throughout", "\xD0\xA5\n\xC3\x85\n", wxString(L"\u0425\n\u00C5\n")},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FromWireBytes(c.bytes), c.text) << c.what;
        EXPECT_EQ(FromFileBytes(c.bytes), c.text) << c.what;
    }
}

// A byte-order mark says how a start-up file is written and is no part of it;
// what UTF-16 cannot hold as text becomes U+FFFD.
TEST(TextCodec, FileBytesAfterAByteOrderMark)
{
    const struct
    {
        const char* what;
        std::string bytes;
        wxString text;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBFh\xC3\xA9", wxString(L"h\u00E9")},
        {"UTF-8 mark, Latin-1 after it",
         "\xEF\xBB\xBF"
         "caf\xE9",
         wxString(L"caf\u00E9")},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", ""},
        {"UTF-16 LE", "\xFF\xFEh\0\x3A\x04"s, wxString(L"h\u043A")},
        {"UTF-16 BE", "\xFE\xFF\0h\x04\x3A"s, wxString(L"h\u043A")},
        {"UTF-16 LE surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s,
         wxString::FromUTF8("\xF0\x9F\x98\x80")},
        {"lone high surrogate", "\xFF\xFE\x3D\xD8h\0"s, wxString(L"\uFFFDh")},
        {"lone low surrogate", "\xFE\xFF\xDE\x00\0h"s, wxString(L"\uFFFDh")},
        {"odd last byte", "\xFF\xFEh\0i"s, wxString(L"h\uFFFD")},
        {"mark only in the middle", "a\xEF\xBB\xBF", wxString(L"a\uFEFF")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromFileBytes(c.bytes), c.text) << c.what;
}
} // namespace
