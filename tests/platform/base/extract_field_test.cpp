/*
 * Checks picking one field by zero-based index from separated text, where an empty field counts as
 * found and a missing one doesn't.
 */
#include "platform/base/extract_field.h"

#include <gtest/gtest.h>

namespace {

TEST(ExtractField, SplitsAtTheSeparatorAndReportsMissingFields)
{
    struct Case {
        const char16_t* text;
        int index;
        bool found;
        const char16_t* field;
    };
    const Case cases[] = {
        {u"a.mp3|Title|Artist|img.jpg", 0, true, u"a.mp3"},
        {u"a.mp3|Title|Artist|img.jpg", 3, true, u"img.jpg"},
        {u"a.mp3|Title|Artist|img.jpg", 4, false, u""},
        {u"old.mp3", 0, true, u"old.mp3"},
        {u"old.mp3", 1, false, u""},
        {u"a|", 1, true, u""},
        {u"|b", 0, true, u""},
        {u"", 0, true, u""},
        {u"a||c", 2, true, u"c"},
        {u"a|b", -1, false, u""},
    };
    for (const auto& c : cases) {
        // Starting from other text shows that a failed call empties the field instead of leaving
        // it alone.
        CString field = u"stale";
        EXPECT_EQ(AfxExtractSubString(field, c.text, c.index, u'|'), c.found) << c.index;
        EXPECT_EQ(field, c.field);
    }
}

}  // namespace
