// Text to wire bytes and back: valid UTF-8 round-trips, anything else decodes
// one character per byte so nothing is lost.
#include <gtest/gtest.h>

#include "net/TextCodec.h"

namespace
{
TEST(TextCodec, ValidTextSurvivesEncodeAndDecode)
{
    const std::vector<wxString> texts = {"", "status\n",
                                         wxString::FromUTF8("Хорёк \xC3\x85 \xF0\x9F\x98\x80"),
                                         wxString(L"x\u0085y")};
    for (const wxString& text : texts)
    {
        const std::string bytes = ToWireBytes(text);
        EXPECT_TRUE(IsValidUtf8(bytes.data(), bytes.size()));
        EXPECT_EQ(FromWireBytes(bytes), text);
    }
}

TEST(TextCodec, InvalidBytesDecodeOneCharacterEach)
{
    const std::vector<std::string> inputs = {"\xFF",         "caf\xE9",          "\xC0\x80",
                                             "\xED\xA0\x80", "\xF4\x90\x80\x80", "ok\xE2\x82"};
    for (const std::string& bytes : inputs)
    {
        EXPECT_FALSE(IsValidUtf8(bytes.data(), bytes.size()));
        const wxString text = FromWireBytes(bytes);
        ASSERT_EQ(text.length(), bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(static_cast<unsigned>(text[i].GetValue()),
                      static_cast<unsigned char>(bytes[i]));
    }
}

TEST(TextCodec, IncompleteTailCountsOnlyAnUnfinishedCharacter)
{
    const struct
    {
        std::string bytes;
        size_t tail;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"a\xD1", 1},
        {"\xD1\x85", 0},
        {"\xE2\x82", 2},
        {"\xF0\x9F\x98", 3},
        {"\xF0\x9F\x98\x80", 0},
        {"\xC0", 0},
        {"\xE0\x80", 0}, // overlong: can never be completed
        {"a\x80", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IncompleteUtf8Tail(c.bytes.data(), c.bytes.size()), c.tail) << c.bytes;
}
} // namespace
