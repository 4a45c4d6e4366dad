#include "icons/json_token_list.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr std::size_t kBlockTokens = std::size_t(1) << kMinBlockShift;

// Tokens whose fields tell them apart, over several blocks of the smallest size: strings at the
// even places, starting there and as long as their place's remainder by 3, and objects at the odd
// places, each in the string before it.
void Fill(CJsonTokenList& tokens, std::size_t count)
{
    tokens.Reset(0);
    for (std::size_t i = 0; i < count; ++i)
        tokens.Add(i % 2 ? CJsonToken::Container(CJsonToken::kObject, int(i) - 1)
                         : CJsonToken::Scalar(CJsonToken::kString, int(i), int(i + i % 3)));
}

TEST(JsonTokenList, HoldsTokensOverManyBlocks)
{
    CJsonTokenList tokens;
    Fill(tokens, 3 * kBlockTokens + 5);
    ASSERT_EQ(tokens.size(), 3 * kBlockTokens + 5);
    std::size_t i = 0;
    for (const CJsonToken& token : tokens) {
        if (i % 2) {
            ASSERT_EQ(token.type(), CJsonToken::kObject);
            ASSERT_EQ(token.parent(), int(i) - 1);
            ASSERT_EQ(token.size(), 0);
        } else {
            ASSERT_EQ(token.type(), CJsonToken::kString);
            ASSERT_EQ(token.start(), int(i));
            ASSERT_EQ(token.end(), int(i + i % 3));
        }
        ++i;
    }
    EXPECT_EQ(tokens[kBlockTokens + 2].end(), int(kBlockTokens) + 3);
    EXPECT_EQ(tokens.back().start(), int(3 * kBlockTokens + 4));
    tokens.clear();
    EXPECT_TRUE(tokens.empty());
}

// Members are counted for containers; strings and words only tell whether they have any.
TEST(JsonTokenList, ContainersCountTheirMembersAndOthersTellWhetherTheyHaveAny)
{
    CJsonToken object = CJsonToken::Container(CJsonToken::kObject, -1);
    CJsonToken key = CJsonToken::Scalar(CJsonToken::kString, 2, 5);
    CJsonToken word = CJsonToken::Scalar(CJsonToken::kPrimitive, 7, 8);
    for (int i = 0; i < 3; ++i) {
        object.AddMember();
        key.AddMember();
    }
    EXPECT_EQ(object.size(), 3);
    EXPECT_EQ(object.parent(), -1);
    EXPECT_EQ(key.size(), 1);
    EXPECT_EQ(std::make_pair(key.start(), key.end()), std::make_pair(2, 5));
    EXPECT_EQ(word.size(), 0);
    EXPECT_EQ(word.type(), CJsonToken::kPrimitive);
}

TEST(JsonTokenList, GivesBackTheBlocksBehindTheReaderUnlessAKeptTokenIsAhead)
{
    FreeCachedBlocks();
    CJsonTokenList tokens;
    Fill(tokens, 4 * kBlockTokens);
    // Token 3 of the first block is read again at the start of the last block.
    tokens.KeepUntil(3, 3 * kBlockTokens);
    const std::size_t block = BlockBytes(kMinBlockShift);
    tokens.ReleaseBefore(kBlockTokens - 1);
    EXPECT_EQ(CachedBlockBytes(), 0u);
    tokens.ReleaseBefore(2 * kBlockTokens + 1);
    EXPECT_EQ(CachedBlockBytes(), 0u);
    tokens.ReleaseBefore(3 * kBlockTokens);
    EXPECT_EQ(CachedBlockBytes(), 0u);
    EXPECT_EQ(tokens[3].parent(), 2);
    tokens.ReleaseBefore(3 * kBlockTokens + 1);
    EXPECT_EQ(CachedBlockBytes(), 3 * block);
    EXPECT_EQ(tokens[3 * kBlockTokens + 2].start(), int(3 * kBlockTokens + 2));
    // The last block, and only it, goes back with the list.
    tokens.clear();
    EXPECT_EQ(CachedBlockBytes(), 4 * block);
    FreeCachedBlocks();
}

} // namespace
