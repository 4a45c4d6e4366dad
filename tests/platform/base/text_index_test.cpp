#include "platform/base/text_index.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each text keeps the value it was first added with, also across the table's growth; texts
// that differ only in their end, their length or their case are told apart.
TEST(TextIndexTest, KeepsTheFirstValueOfEachText)
{
    const struct {
        const char16_t* text;
        std::size_t value;
        std::size_t stored;
        bool added;
    } cases[] = {
        { u"/music/a.mp3", 0, 0, true },
        { u"/music/b.mp3", 1, 1, true },
        { u"/music/a.mp3", 2, 0, false },
        { u"/music/a.mp", 3, 3, true },
        { u"/music/A.mp3", 4, 4, true },
        { u"", 5, 5, true },
        { u"", 6, 5, false },
        { u"/music/b.mp3", 7, 1, false },
    };
    TextIndex<char16_t> index;
    for (const auto& c : cases) {
        const auto [stored, added] = index.Insert(c.text, c.value);
        EXPECT_EQ(stored, c.stored) << std::u16string(c.text).size();
        EXPECT_EQ(added, c.added) << c.value;
    }
    EXPECT_EQ(index.Find(u"/music/a.mp3"), 0u);
    EXPECT_EQ(index.Find(u"/music/c.mp3"), TextIndex<char16_t>::npos);
}

TEST(TextIndexTest, FindsEveryTextAfterGrowing)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i)
        texts.push_back("/site/media/track" + std::to_string(i) + ".mp3");
    for (const std::size_t expected : { std::size_t(0), texts.size() }) {
        TextIndex<char> index(expected);
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(index.Insert(texts[i], i).second) << texts[i];
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(index.Find(texts[i]), i) << texts[i];
            EXPECT_FALSE(index.Insert(texts[i], i + 1).second) << texts[i];
        }
        EXPECT_EQ(index.Size(), texts.size());
        EXPECT_EQ(index.Find("/site/media/track5000.mp3"), TextIndex<char>::npos);
    }
}

// Inserting many at once gives what inserting them one by one gives, also over texts already
// there and across the table's growth.
TEST(TextIndexTest, InsertAllIsInsertInTurn)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back("/music/track" + std::to_string(i % 1700) + ".mp3");
    std::vector<std::string_view> views(texts.begin(), texts.end());
    TextIndex<char> one, all;
    for (std::size_t i = 0; i < 500; ++i) {
        one.Insert(views[i], i);
        all.Insert(views[i], i);
    }
    const std::vector<std::size_t> stored = all.InsertAll(std::span(views).subspan(500), 500);
    ASSERT_EQ(stored.size(), views.size() - 500);
    for (std::size_t i = 500; i < views.size(); ++i)
        EXPECT_EQ(stored[i - 500], one.Insert(views[i], i).first) << views[i];
    EXPECT_EQ(all.Size(), 1700u);
    EXPECT_EQ(all.Find("/music/track1699.mp3"), 1699u);
}

} // namespace
