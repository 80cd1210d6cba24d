// Text to wire bytes and back, and file bytes to text: valid UTF-8 round-trips,
// anything else decodes one character per byte so nothing is lost.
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
