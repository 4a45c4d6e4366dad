/*
 * Checks how four size settings are kept per breakpoint in a map from the id as text to a value
 * such as 10|20|20|24. Loading makes an id current and reads its value into the fields; storing
 * writes the fields back under the current id. The order therefore matters: load a breakpoint,
 * change the fields, store, and only then load another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/quorvel_extension.h"
#include "tests/support/test_support.h"

namespace {

struct Four {
    int fontSize, paddingH, paddingV, iconSize;
    bool operator==(const Four&) const = default;
};

// The order matches the stored value: font size, horizontal padding, vertical padding, icon size.
Four Values(const CQuorvelExtension& o)
{
    return {o.m_fontSize, o.m_paddingH, o.m_paddingV, o.m_iconSize};
}

TEST(Breakpoints, NewObjectHoldsOnlyTheDefaultKey)
{
    CQuorvelExtension o;
    EXPECT_EQ(o.m_breakpoint, -1);
    ASSERT_EQ(o.m_breakpointData.GetCount(), 1);
    CString value;
    EXPECT_TRUE(o.m_breakpointData.Lookup(u"-1", value));
    EXPECT_EQ(value, u"10|20|20|24");
    o.LoadBreakpointData(-1, 0);
    EXPECT_EQ(Values(o), (Four{10, 20, 20, 24}));
    EXPECT_EQ(o.m_breakpoint, -1);
}

TEST(Breakpoints, AbsentKeyInheritsUntilStoredThenEachKeyComesBack)
{
    CQuorvelExtension o;
    o.LoadBreakpointData(768, 0);
    EXPECT_EQ(o.m_breakpoint, 768);
    EXPECT_EQ(Values(o), (Four{10, 20, 20, 24}));
    // Loading an absent id makes it current but adds no key; only the store below does that.
    EXPECT_EQ(o.m_breakpointData.GetCount(), 1);
    o.m_fontSize = 14;
    o.m_iconSize = 32;
    o.m_paddingH = -5;
    o.StoreBreakpointData();  // what confirming the property sheet does
    o.LoadBreakpointData(-1, 0);
    EXPECT_EQ(Values(o), (Four{10, 20, 20, 24}));
    o.LoadBreakpointData(768, 0);
    EXPECT_EQ(Values(o), (Four{14, -5, 20, 32}));
    // The map survives storing and loading.
    CQuorvelExtension copy;
    // The current breakpoint is not part of the stored form, so the copy must load 768 before its
    // fields can be compared.
    LoadObject(copy, StoreObject(o));
    copy.LoadBreakpointData(768, 0);
    EXPECT_EQ(Values(copy), (Four{14, -5, 20, 32}));
}

TEST(Breakpoints, StoredValuesAreReadFieldByField)
{
    struct Case {
        const char16_t* value;
        Four expected;
    };
    const Case cases[] = {
        {u"12|5", {12, 5, 20, 24}},        // fewer fields change only those present
        {u"|||40", {10, 20, 20, 40}},      // empty fields leave their settings
        {u"abc|7x|  -3|", {0, 7, -3, 24}}, // non-numeric is 0, digits stop at other characters
        {u"", {10, 20, 20, 24}},           // an empty value changes nothing
    };
    for (const auto& c : cases) {
        // A new object for each case, so a field that is absent or empty shows the defaults 10,
        // 20, 20, 24 and not the case before.
        CQuorvelExtension o;
        o.m_breakpointData.SetAt(u"5", c.value);
        o.LoadBreakpointData(5, 99);
        EXPECT_EQ(Values(o), c.expected) << Utf8(c.value);
    }
}

TEST(Breakpoints, NegativeIdsKeepValuesUnderTheirOwnKeys)
{
    // INT_MIN is included because its positive counterpart, 2147483648, does not fit an int; a key
    // made by negating the id would overflow.
    for (const int id : { -2, -768, INT_MIN }) {
        SCOPED_TRACE(id);
        const CString key = Text(std::to_string(id));
        const CString positive = Text(std::to_string(id).substr(1));
        CQuorvelExtension o;
        // A decoy under the id without its sign: if -2 were looked up as 2, the fields would
        // become 1, 1, 1, 1.
        o.m_breakpointData.SetAt(positive, u"1|1|1|1");
        o.LoadBreakpointData(id, 0);
        EXPECT_EQ(Values(o), (Four { 10, 20, 20, 24 }));
        o.m_fontSize = 30;
        o.StoreBreakpointData();
        CString value;
        ASSERT_TRUE(o.m_breakpointData.Lookup(key, value));
        EXPECT_EQ(value, u"30|20|20|24");
        // The three keys are the default -1, the decoy and the negative id itself.
        EXPECT_EQ(o.m_breakpointData.GetCount(), 3);
        o.m_breakpointData.SetAt(key, u"7|8|9|10");
        o.LoadBreakpointData(id, 0);
        EXPECT_EQ(Values(o), (Four { 7, 8, 9, 10 }));
    }
}

TEST(Breakpoints, BreakpointCssIsAlwaysEmpty)
{
    CQuorvelExtension o;
    o.LoadBreakpointData(768, 0);
    o.StoreBreakpointData();
    // Asks for the default breakpoint, one that was never stored, and one that was.
    for (int a : {-1, 0, 768})
        EXPECT_TRUE(o.GetBreakPointCSS(a, 1, 2, 3).IsEmpty());
}

}  // namespace
