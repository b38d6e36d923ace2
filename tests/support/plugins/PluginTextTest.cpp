// Texts through plug-in buffers: sizes a plug-in answers and texts it may
// write over.
#include "support/plugins/PluginText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A plug-in that needs `nNeeded` bytes (its text and zero) and answers
// `nAnswer` when the buffer is too small; it records the sizes it was given.
struct SizedText
{
    std::string text;
    int nAnswer;
    std::vector<int> sizes;

    int operator()(char* pszBuffer, int* pnSize)
    {
        sizes.push_back(*pnSize);
        if (*pnSize < static_cast<int>(text.size()) + 1) {
            *pnSize = nAnswer;
            return -1;
        }
        std::memcpy(pszBuffer, text.c_str(), text.size() + 1);
        return 0;
    }
};

TEST(PluginText, ASizeAnswerIsTakenOnceAndOnlyInRange)
{
    const std::string kLong(20000, 'n');
    const struct
    {
        std::string text;
        int nAnswer;
        std::string expected;
        std::vector<int> sizes;
    } kCases[] = {
        {"Wipe", 0, "Wipe", {10000}},
        {kLong, 20000, kLong, {10000, 20001}},
        // Too small again after growing: empty.
        {kLong, 15000, "", {10000, 15001}},
        {kLong, -1, "", {10000}},
        {kLong, -5, "", {10000}},
        {kLong, kMaxPluginTextSize, "", {10000}},
        {kLong, 0x7FFFFFFF, "", {10000}},
    };
    for (const auto& test : kCases) {
        SizedText plugin{test.text, test.nAnswer, {}};
        EXPECT_STREQ(AskPluginText(std::ref(plugin), 10000), test.expected.c_str()) << test.nAnswer;
        EXPECT_EQ(plugin.sizes, test.sizes) << test.nAnswer;
    }
}

TEST(PluginText, ATextWithoutItsZeroEndsAtTheBuffersEnd)
{
    const CString text = AskPluginText(
        [](char* pszBuffer, int* pnSize) {
            std::memset(pszBuffer, 'z', static_cast<size_t>(*pnSize));
            return 0;
        },
        300);
    EXPECT_EQ(text.GetLength(), 300);
}

TEST(PluginText, AWritableTextHasRoomAndComesBackToItsFirstZero)
{
    size_t nRoom = 0;
    const CString result = PassWritablePluginText("dir=1", [&nRoom](char* pszText) {
        EXPECT_STREQ(pszText, "dir=1");
        // The buffer is zeroed beyond the text, at least 64 KiB of it.
        nRoom = std::strlen(pszText);
        for (size_t i = nRoom; i < static_cast<size_t>(kMinPluginWriteBuffer); ++i)
            ASSERT_EQ(pszText[i], '\0') << i;
        std::memset(pszText, 'x', 2000);
    });
    EXPECT_EQ(nRoom, 5u);
    EXPECT_EQ(result, CString(std::string(2000, 'x').c_str()));
    const CString unended =
        PassWritablePluginText("", [](char* pszText) { std::memset(pszText, 'y', kMinPluginWriteBuffer); });
    EXPECT_EQ(unended.GetLength(), kMinPluginWriteBuffer);
}

}  // namespace
