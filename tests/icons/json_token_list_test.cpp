#include "icons/json_token_list.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kBlockTokens = std::size_t(1) << kMinBlockShift;

// Tokens whose fields tell them apart, over several blocks of the smallest size.
void Fill(CJsonTokenList& tokens, std::size_t count)
{
    tokens.Reset(0);
    for (std::size_t i = 0; i < count; ++i)
        tokens.Add({ CJsonToken::kString, int(i), int(i) + 1, int(i % 3), int(i) - 1 });
}

TEST(JsonTokenList, HoldsTokensOverManyBlocks)
{
    CJsonTokenList tokens;
    Fill(tokens, 3 * kBlockTokens + 5);
    ASSERT_EQ(tokens.size(), 3 * kBlockTokens + 5);
    std::size_t i = 0;
    for (const CJsonToken& token : tokens) {
        ASSERT_EQ(token.start, int(i));
        ASSERT_EQ(token.parent, int(i) - 1);
        ++i;
    }
    EXPECT_EQ(tokens[kBlockTokens].end, int(kBlockTokens) + 1);
    EXPECT_EQ(tokens.back().start, int(3 * kBlockTokens + 4));
    tokens.clear();
    EXPECT_TRUE(tokens.empty());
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
    EXPECT_EQ(tokens[3].start, 3);
    tokens.ReleaseBefore(3 * kBlockTokens + 1);
    EXPECT_EQ(CachedBlockBytes(), 3 * block);
    EXPECT_EQ(tokens[3 * kBlockTokens + 1].start, int(3 * kBlockTokens + 1));
    // The last block, and only it, goes back with the list.
    tokens.clear();
    EXPECT_EQ(CachedBlockBytes(), 4 * block);
    FreeCachedBlocks();
}

} // namespace
