/*
 * Checks the CSS text that a CQuorvelExtension builds from its public settings. Every test makes a
 * new object, changes some fields or none, and takes the sheet through Css(), which hands back
 * GetCSS() as a std::string that can be held against plain literals. The whole default sheet is
 * compared once; the other tests look for single lines or runs of lines inside a changed sheet.
 * The sheet ends its lines with CR LF, so expected text either passes through WithCrLf or spells
 * out \r\n.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/quorvel_extension.h"
#include "tests/support/test_support.h"

namespace {

// The style sheet of a new object, written out rule by rule.
const char* const kDefaultStyleSheet = R"(#qv_$ID$
{
   height: auto !important;
   text-align: center;
}
#$ID$
{
   perspective: 1000px;
   padding-top: 100%;
   perspective-origin: 50% 50%;
   position: relative;
   transform: scale(0.8);
   width: 100%;
}
#$ID$ .cube
{
   transform: rotateX(0deg) rotateY(0deg);
   transform-style: preserve-3d;
   bottom: 0;
   left: 0;
   margin: auto;
   position: absolute;
   right: 0;
   top: 0;
   transition: all 1500ms linear;
}
#$ID$ .cube-face
{
   background-size: cover;
   border: 1px solid #888888;
   box-shadow: 0px 0px 25px rgba(0,0,0,0.29);
   box-sizing: border-box;
   display: flex;
   justify-content: center;
   align-items: center;
   flex-direction: column;
   opacity: 0.6;
   position: absolute;
   user-select: none;
   height: 100%;
   width: 100%;
}
#$ID$ .cube-face-front
{
   transform: rotateY(-90deg) translateX(50%) rotateY(90deg);
}
#$ID$ .cube-face-left
{
   transform: rotateY(270deg) translateX(-50%);
   transform-origin: center left;
}
#$ID$ .cube-face-right
{
   transform: rotateY(-270deg) translateX(50%);
   transform-origin: top right;
}
#$ID$ .cube-face-top
{
   transform: rotateX(-270deg) translateY(-50%);
   transform-origin: top center;
}
#$ID$ .cube-face-bottom
{
   transform: rotateX(270deg) translateY(50%);
   transform-origin: bottom center;
}
#$ID$ .cube-face-back
{
   transform: rotateY(-90deg) translateX(-50%) rotateY(270deg);
}
#$ID$ .info
{
   background-color: rgba(0,0,0,0.75);
   color: #FFFFFF;
   font-family: "Arial";
   font-size: 13px;
   padding: 20px 20px 20px 20px;
}
#$ID$ .title 
{
   font-weight: bold;
}
#$ID$ .controls 
{
   bottom: 0;
   display: inline-flex;
   justify-content: center;
   left: 0;
   position: absolute;
   top: auto;
   width: 100%;
}
#$ID$ .controls .play,
#$ID$ .controls .pause,
#$ID$ .controls .prev,
#$ID$ .controls .next 
{
   color: #FEFEFE;
   cursor: pointer;
   display: inline-block;
   float: left;
   height: 24px;
   margin: 0 6px 0 6px;
   text-align: center;
   width: 24px;
}
#$ID$ .controls .play:hover,
#$ID$ .controls .pause:hover,
#$ID$ .controls .prev:hover,
#$ID$ .controls .next:hover
{
   color: #7F7F7F;
}
#$ID$ .controls .pause
{
   display: none;
}
#$ID$ svg
{
   fill: currentColor;
   height: 100%;
   position: relative;
   width: 100%;
}
)";

// The raw literal above has bare LF line ends while the sheet has CR LF, so a CR goes in before
// each LF: "{\n" becomes "{\r\n". Text that already holds CR LF would come out with two CRs.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string Css(CQuorvelExtension& o)
{
    return Utf8(o.GetCSS());
}

// Matches a whole line, indentation included, because the line ends on both sides are part of the
// search. Without them "opacity: 0;" could be found inside a longer declaration. The first line of
// a sheet has no line end before it and so can't be matched this way.
bool HasLine(const std::string& css, const std::string& line)
{
    return css.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(StyleSheet, NewObjectGivesTheSeventeenRules)
{
    CQuorvelExtension o;
    // The comparison is exact: the order of rules and declarations counts, and so do the blanks
    // after selectors such as ".title ". The $ID$ marks are expected to stand in the result
    // unreplaced.
    EXPECT_EQ(Css(o), WithCrLf(kDefaultStyleSheet));
}

// Values out of range still give a sheet. An easing of -1 or 15 leaves the timing function empty,
// hence the blank before the semicolon in "1500ms ;". A padding of INT_MIN must print as
// 2147483648, one more than an int can hold, so its sign can't be dropped by negating it as an
// int.
TEST(StyleSheet, OptionalLinesFollowTheirSettings)
{
    struct Case {
        // A plain function pointer, which works because the lambdas in the table capture nothing.
        void (*change)(CQuorvelExtension&);
        // A full line for HasLine, with its three blanks of indentation, or null when the case has
        // no line to look for.
        const char* present;
        // Searched for as a substring of the whole sheet, so it must be text that no other rule
        // contains. Null skips the check.
        const char* absent;
    };
    // Several expected values are worked out from the setting. The icon margin agrees with a
    // quarter of the icon size, cut to a whole number: 24 gives 6, 30 gives 7 and 2 gives 0. Font
    // sizes 72 and 80 agree with four thirds, 96 and 106.67 rounded to 107, but 13 gives 19 and 0
    // gives 8, so that ratio can't stand in for the whole conversion. Opacity is a percentage
    // printed without trailing zeros: 5 gives 0.05 and 100 gives 1.
    const Case cases[] = {
        { [](CQuorvelExtension& o) { o.m_shadowBlur = 0; }, nullptr, "box-shadow" },
        { [](CQuorvelExtension& o) {
             // Colour and alpha alone don't bring the shadow back: with blur and both offsets at
             // zero the declaration is left out whatever they hold.
             o.m_shadowBlur = 0;
             o.m_shadowColor = 0xFF;
             o.m_shadowAlpha = 255;
         },
            nullptr, "box-shadow" },
        { [](CQuorvelExtension& o) {
             // One offset other than zero is enough to keep the declaration, even without blur;
             // the next case shows that a negative offset counts too.
             o.m_shadowBlur = 0;
             o.m_shadowOffsetY = 1;
         },
            "   box-shadow: 0px 1px 0px rgba(0,0,0,0.29);", nullptr },
        { [](CQuorvelExtension& o) {
             o.m_shadowBlur = 0;
             o.m_shadowOffsetX = -3;
         },
            "   box-shadow: -3px 0px 0px rgba(0,0,0,0.29);", nullptr },
        { [](CQuorvelExtension& o) { o.m_scale = u""; }, nullptr, "transform: scale" },
        { [](CQuorvelExtension& o) { o.m_scale = u"1.25"; }, "   transform: scale(1.25);", nullptr },
        { [](CQuorvelExtension& o) { o.m_opacity = 100; }, "   opacity: 1;", nullptr },
        { [](CQuorvelExtension& o) { o.m_opacity = 0; }, "   opacity: 0;", nullptr },
        { [](CQuorvelExtension& o) { o.m_opacity = 5; }, "   opacity: 0.05;", nullptr },
        { [](CQuorvelExtension& o) { o.m_paddingV = -5; }, "   padding: 5px 20px 5px 20px;",
            "height: 100%;\r\n   left: 0;" },
        { [](CQuorvelExtension& o) { o.m_iconSize = 30; }, "   margin: 0 7px 0 7px;", nullptr },
        { [](CQuorvelExtension& o) { o.m_iconSize = 2; }, "   margin: 0 0px 0 0px;", nullptr },
        { [](CQuorvelExtension& o) { o.m_easing = 5; },
            "   transition: all 1500ms cubic-bezier(0.680, -0.550, 0.265, 1.550);", nullptr },
        { [](CQuorvelExtension& o) { o.m_easing = 12; },
            "   transition: all 1500ms cubic-bezier(0.44, 0.05, 0.55, 0.95);", nullptr },
        { [](CQuorvelExtension& o) { o.m_easing = 13; }, "   transition: all 1500ms cubic-bezier(1, 0.01, 0, 1);",
            nullptr },
        { [](CQuorvelExtension& o) { o.m_easing = 14; }, "   transition: all 1500ms cubic-bezier(1, 0.68, 0.16, 0.9);",
            nullptr },
        { [](CQuorvelExtension& o) { o.m_easing = 15; }, "   transition: all 1500ms ;", nullptr },
        { [](CQuorvelExtension& o) { o.m_easing = -1; }, "   transition: all 1500ms ;", nullptr },
        { [](CQuorvelExtension& o) { o.m_fontSize = 13; }, "   font-size: 19px;", nullptr },
        { [](CQuorvelExtension& o) { o.m_fontSize = 72; }, "   font-size: 96px;", nullptr },
        { [](CQuorvelExtension& o) { o.m_fontSize = 80; }, "   font-size: 107px;", nullptr },
        { [](CQuorvelExtension& o) { o.m_fontSize = 0; }, "   font-size: 8px;", nullptr },
        { [](CQuorvelExtension& o) { o.m_fontName = u""; }, "   font-family: \"\";", nullptr },
        { [](CQuorvelExtension& o) {
             // The negative perspective is written with its sign, unlike a negative padding, which
             // loses it.
             o.m_perspective = -3;
             o.m_duration = -1;
             o.m_borderWidth = -2;
         },
            "   perspective: -3px;", nullptr },
        { [](CQuorvelExtension& o) { o.m_paddingV = INT_MIN; }, "   padding: 2147483648px 20px 2147483648px 20px;",
            nullptr },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A new object for each case keeps one change from reaching the next, so the order of the
        // table doesn't matter.
        CQuorvelExtension o;
        cases[i].change(o);
        const std::string css = Css(o);
        if (cases[i].present) {
            EXPECT_TRUE(HasLine(css, cases[i].present)) << "case " << i << ": " << cases[i].present;
        }
        if (cases[i].absent) {
            EXPECT_EQ(css.find(cases[i].absent), std::string::npos) << "case " << i << ": " << cases[i].absent;
        }
    }
}

TEST(StyleSheet, EveryEasingIndexGivesItsTimingFunction)
{
    // The position in this list is the m_easing value, so moving an entry changes what is expected
    // of that index. The numbers are compared as text: "0.680" and "0.68" would not match.
    const char* const timing[] = {
        "linear",
        "ease",
        "ease-in",
        "ease-out",
        "ease-in-out",
        "cubic-bezier(0.680, -0.550, 0.265, 1.550)",
        "cubic-bezier(0.3, 1.4, 0.5, 0.9)",
        "cubic-bezier(0, 0, 0.2, 1)",
        "cubic-bezier(0.17, 0.67, 0.05, 1.29)",
        "cubic-bezier(0.2, 1, 0.3, 1)",
        "cubic-bezier(0.22, 0.61, 0.36, 1)",
        "cubic-bezier(0.4, 0, 0.2, 1)",
        "cubic-bezier(0.44, 0.05, 0.55, 0.95)",
        "cubic-bezier(1, 0.01, 0, 1)",
        "cubic-bezier(1, 0.68, 0.16, 0.9)",
    };
    for (int easing = 0; easing < int(std::size(timing)); ++easing) {
        CQuorvelExtension o;
        o.m_easing = easing;
        // A duration other than the default 1500 shows that the line takes its time from the
        // setting and not from fixed text.
        o.m_duration = 700;
        EXPECT_EQ(Utf8(o.GetEasing()), timing[easing]);
        EXPECT_TRUE(HasLine(Css(o), std::string("   transition: all 700ms ") + timing[easing] + ";")) << easing;
    }
}

TEST(StyleSheet, NegativeHorizontalPaddingFillsTheFace)
{
    CQuorvelExtension o;
    // The sign of the horizontal padding works as a switch: -10 still pads by 10px, but also adds
    // the lines that stretch the text over the whole face. A negative vertical padding only loses
    // its sign, as the -5 case in the table above shows.
    o.m_paddingH = -10;
    o.m_paddingV = 5;
    const std::string css = Css(o);
    // One search over the run from the font size to the closing brace fixes the order of the added
    // lines and puts the padding last in its rule.
    EXPECT_NE(css.find("   font-size: 13px;\r\n"
                       "   box-sizing: border-box;\r\n   height: 100%;\r\n   left: 0;\r\n   position: absolute;\r\n"
                       "   top: 0;\r\n   width: 100%;\r\n   display: flex;\r\n   justify-content: center;\r\n"
                       "   flex-direction: column;\r\n"
                       "   padding: 5px 10px 5px 10px;\r\n}"),
              std::string::npos);
}

TEST(StyleSheet, HoverBlendsIconColourTowardsThePanel)
{
    CQuorvelExtension o;
    // Colours hold red in the lowest byte, so 0x000000FF is pure red and 0x00FF0000 pure blue. The
    // icon colour weighs 128 parts of 255 and the panel 127. The default sheet agrees: FE over
    // black is 254*128/255 = 127.5, cut to 7F.
    o.m_iconColor = 0x000000FF;
    o.m_backgroundColor = 0x00FF0000;
    EXPECT_TRUE(HasLine(Css(o), "   color: #80007F;"));  // red 255*128/255, blue 255*127/255
}

}  // namespace
