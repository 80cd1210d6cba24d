// Text to wire bytes and back, and file bytes to text: valid UTF-8 round-trips,
// anything else decodes one character per byte so nothing is lost.
#include <gtest/gtest.h>

#include "net/TextCodec.h"

namespace
{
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
} // namespace
