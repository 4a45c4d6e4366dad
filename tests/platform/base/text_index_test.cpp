/*
 * Checks a map from text to number in which the first insertion wins. Insert returns the stored
 * number and whether the text was new; Find gives the number or npos. FirstOfEach marks the new
 * texts of a whole list at once, and is held against Insert called one by one.
 */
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
    // value is what is offered and stored is what must come back: the second a.mp3 offers 2 and
    // gets 0, kept from the first row. The empty text is a key like the others.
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
    // Once with no expected size, so the table grows on the way to 5000 texts, and once with the
    // final count given up front.
    for (const std::size_t expected : { std::size_t(0), texts.size() }) {
        TextIndex<char> index(expected);
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(index.Insert(texts[i], i).second) << texts[i];
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(index.Find(texts[i]), i) << texts[i];
            EXPECT_FALSE(index.Insert(texts[i], i + 1).second) << texts[i];
        }
        // The refused repeats add nothing, so the size is still 5000.
        EXPECT_EQ(index.Size(), texts.size());
        EXPECT_EQ(index.Find("/site/media/track5000.mp3"), TextIndex<char>::npos);
    }
}

// The first of each text is marked as Insert in turn finds it, across the table's growth.
TEST(TextIndexTest, FirstOfEachIsInsertInTurn)
{
    // With 3000 texts the names repeat after 1700: text 1700 equals text 0 and must not be marked
    // as a first.
    for (const std::size_t count : { std::size_t(0), std::size_t(1), std::size_t(3000) }) {
        SCOPED_TRACE(count);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < count; ++i)
            texts.push_back("/music/track" + std::to_string(i % 1700) + ".mp3");
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        const std::vector<bool> first = FirstOfEach<char>(views);
        ASSERT_EQ(first.size(), count);
        TextIndex<char> one;
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(first[i], one.Insert(views[i], i).second) << views[i];
    }
}

} // namespace
