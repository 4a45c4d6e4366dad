#include "icons/icon_map_storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "tests/support/test_support.h"

namespace {

// A stored object whose bytes show whether anything wrote over them.
struct Object {
    std::uint64_t words[5];
};

// Texts of every short length and some long ones, stored between objects until many blocks
// are full, read back unchanged along with the objects.
TEST(IconMapStorage, TextsAndObjectsKeepWhatWasStored)
{
    CIconMapStorage storage;
    storage.Reset(0);
    // The source reads beyond each text, as the text of a map allows.
    const std::u16string source = std::u16string(3000, u'x') + u"\u00e9\u20ac" + std::u16string(100, u'y');
    const std::string ansiSource = UnicodeToAnsi(source);
    struct Stored {
        CIconMapText text;
        std::u16string expected;
        Object* object;
    };
    std::vector<Stored> stored;
    for (int round = 0; round < 200; ++round) {
        for (const std::size_t length : { 0u, 1u, 2u, 7u, 8u, 15u, 16u, 17u, 40u, 700u, 2000u }) {
            const std::size_t start = (std::size_t(round) * 37 + length) % 2990;
            const std::u16string_view text = std::u16string_view(source).substr(start, length);
            const std::size_t readable = source.size() - start;
            CIconMapText result = round % 3 == 0 ? storage.Store(text)
                : round % 3 == 1                 ? storage.Store(text, readable)
                                 : storage.StoreAnsi(std::string_view(ansiSource).substr(start, length), readable);
            auto* object = static_cast<Object*>(storage.Allocate(sizeof(Object)));
            for (std::uint64_t& word : object->words)
                word = stored.size();
            stored.push_back({ result, std::u16string(text), object });
        }
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        ASSERT_EQ(Utf8(stored[i].text), Utf8(stored[i].expected)) << i;
        ASSERT_EQ(stored[i].text.GetLength(), int(stored[i].expected.size())) << i;
        for (const std::uint64_t word : stored[i].object->words)
            ASSERT_EQ(word, i);
    }
}

TEST(IconMapStorage, DecodesWindows1252)
{
    CIconMapStorage storage;
    storage.Reset(0);
    const std::string bytes = std::string("caf\xE9 \x80\x9F\x81", 8) + std::string(20, ' ');
    for (const std::size_t readable : { std::size_t(8), bytes.size() })
        EXPECT_EQ(Utf8(storage.StoreAnsi(std::string_view(bytes).substr(0, 8), readable)),
            "caf\xC3\xA9 \xE2\x82\xAC\xC5\xB8\xC2\x81");
    EXPECT_TRUE(storage.StoreAnsi("", 0).IsEmpty());
}

} // namespace
