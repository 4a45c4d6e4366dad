// The object's seventeen CSS rules, addressed to "#$ID$" and the host's wrapper "#qv_$ID$".
#include "output/style_sheet.h"

#include <cstdlib>
#include <initializer_list>

#include "output/easing_table.h"
#include "output/formatting.h"

namespace {

// Builds CSS text line by line. GetStyleSheet feeds a local writer with selectors and properties
// in output order, turning numeric settings into text on the way, and returns the collected
// string. The writer checks nothing, so each Rule has to be followed by its properties and one End
// before the next Rule. A property brings its own semicolon, and a selector that is not the last
// of its list brings its own comma.
class StyleSheetWriter {
public:
    void Rule(std::initializer_list<const char16_t*> selectors)
    {
        for (const char16_t* selector : selectors)
            Line(selector);
        Line(u"{");
    }
    void Property(const CString& text) { Line(u"   " + text); }
    void End() { Line(u"}"); }
    const CString& Text() const { return m_text; }

private:
    void Line(const CString& text)
    {
        m_text += text;
        m_text += u"\r\n";
    }
    CString m_text;
};

// |n| as text; widened first, since the magnitude of the smallest int is no int.
CString MagnitudeText(int n)
{
    CString text;
    text.Format(u"%lld", std::llabs(static_cast<long long>(n)));
    return text;
}

}  // namespace

CString GetEasing(int easing)
{
    constexpr int kCount = int(sizeof kEasingTable / sizeof kEasingTable[0]);
    return easing >= 0 && easing < kCount ? CString(kEasingTable[easing]) : CString();
}

CString GetStyleSheet(const ExtensionSettings& settings)
{
    StyleSheetWriter css;

    css.Rule({u"#qv_$ID$"});
    css.Property(u"height: auto !important;");
    css.Property(u"text-align: center;");
    css.End();

    css.Rule({u"#$ID$"});
    css.Property(u"perspective: " + IntToText(settings.m_perspective) + u"px;");
    // Percentage padding is measured against the containing block's width, so the box becomes as
    // tall as it is wide; the absolutely positioned cube adds no height.
    css.Property(u"padding-top: 100%;");
    css.Property(u"perspective-origin: 50% 50%;");
    css.Property(u"position: relative;");
    if (!settings.m_scale.IsEmpty())
        css.Property(u"transform: scale(" + settings.m_scale + u");");
    css.Property(u"width: 100%;");
    css.End();

    css.Rule({u"#$ID$ .cube"});
    css.Property(u"transform: rotateX(0deg) rotateY(0deg);");
    // Keeps the faces in one 3D space; without it they would be flattened into the cube's own
    // plane.
    css.Property(u"transform-style: preserve-3d;");
    css.Property(u"bottom: 0;");
    css.Property(u"left: 0;");
    css.Property(u"margin: auto;");
    css.Property(u"position: absolute;");
    css.Property(u"right: 0;");
    css.Property(u"top: 0;");
    // An index outside the easing table leaves only a blank before the semicolon, which is still
    // valid CSS and falls back to the default timing function, ease.
    css.Property(u"transition: all " + IntToText(settings.m_duration) + u"ms " + GetEasing(settings.m_easing) + u";");
    css.End();

    css.Rule({u"#$ID$ .cube-face"});
    css.Property(u"background-size: cover;");
    css.Property(
        u"border: " + IntToText(settings.m_borderWidth) + u"px solid " + ColorToHex(settings.m_borderColor) + u";");
    // With both offsets and the blur at zero the shadow would lie hidden right behind the face, so
    // it is left out whatever its color.
    if (settings.m_shadowOffsetX != 0 || settings.m_shadowOffsetY != 0 || settings.m_shadowBlur != 0)
        css.Property(u"box-shadow: " + IntToText(settings.m_shadowOffsetX) + u"px "
            + IntToText(settings.m_shadowOffsetY) + u"px " + IntToText(settings.m_shadowBlur) + u"px "
            + ColorToRgba(settings.m_shadowColor, settings.m_shadowAlpha) + u";");
    css.Property(u"box-sizing: border-box;");
    css.Property(u"display: flex;");
    css.Property(u"justify-content: center;");
    css.Property(u"align-items: center;");
    css.Property(u"flex-direction: column;");
    css.Property(u"opacity: " + FloatToText(float(settings.m_opacity) * 0.01f, 2) + u";");
    css.Property(u"position: absolute;");
    css.Property(u"user-select: none;");
    css.Property(u"height: 100%;");
    css.Property(u"width: 100%;");
    css.End();

    css.Rule({u"#$ID$ .cube-face-front"});
    // Transforms apply from right to left: the face turns aside, slides half its width and turns
    // back, which brings a 200px face 100px toward the viewer. The detour is needed because
    // translateZ takes no percentage.
    css.Property(u"transform: rotateY(-90deg) translateX(50%) rotateY(90deg);");
    css.End();

    css.Rule({u"#$ID$ .cube-face-left"});
    // The half-width shift centers the face on its hinge, the left edge, so the quarter turn
    // leaves it reaching equally far to the front and the back. The right, top and bottom faces do
    // the same on their own edges.
    css.Property(u"transform: rotateY(270deg) translateX(-50%);");
    css.Property(u"transform-origin: center left;");
    css.End();

    css.Rule({u"#$ID$ .cube-face-right"});
    css.Property(u"transform: rotateY(-270deg) translateX(50%);");
    css.Property(u"transform-origin: top right;");
    css.End();

    css.Rule({u"#$ID$ .cube-face-top"});
    css.Property(u"transform: rotateX(-270deg) translateY(-50%);");
    css.Property(u"transform-origin: top center;");
    css.End();

    css.Rule({u"#$ID$ .cube-face-bottom"});
    css.Property(u"transform: rotateX(270deg) translateY(50%);");
    css.Property(u"transform-origin: bottom center;");
    css.End();

    css.Rule({u"#$ID$ .cube-face-back"});
    // The same detour as for the front face, but the turns add up to 180 degrees: the face sits
    // half a width back and looks away from the viewer.
    css.Property(u"transform: rotateY(-90deg) translateX(-50%) rotateY(270deg);");
    css.End();

    css.Rule({u"#$ID$ .info"});
    css.Property(u"background-color: " + ColorToRgba(settings.m_backgroundColor, settings.m_backgroundAlpha) + u";");
    css.Property(u"color: " + ColorToHex(settings.m_textColor) + u";");
    css.Property(u"font-family: \"" + settings.m_fontName + u"\";");
    css.Property(u"font-size: " + PointSizeToPixels(settings.m_fontSize) + u"px;");
    // A negative horizontal padding is a switch: the info block then covers the whole face and
    // centers its content. Its size still counts as padding, so -10 with a vertical 5 gives "5px
    // 10px 5px 10px" below.
    if (settings.m_paddingH < 0)
        for (const char16_t* line : {u"box-sizing: border-box;", u"height: 100%;", u"left: 0;", u"position: absolute;",
                                     u"top: 0;", u"width: 100%;", u"display: flex;", u"justify-content: center;",
                                     u"flex-direction: column;"})
            css.Property(line);
    const CString vertical = MagnitudeText(settings.m_paddingV) + u"px ";
    const CString horizontal = MagnitudeText(settings.m_paddingH) + u"px";
    css.Property(u"padding: " + vertical + horizontal + u" " + vertical + horizontal + u";");
    css.End();

    css.Rule({u"#$ID$ .title "});
    css.Property(u"font-weight: bold;");
    css.End();

    css.Rule({u"#$ID$ .controls "});
    css.Property(u"bottom: 0;");
    css.Property(u"display: inline-flex;");
    css.Property(u"justify-content: center;");
    css.Property(u"left: 0;");
    css.Property(u"position: absolute;");
    css.Property(u"top: auto;");
    css.Property(u"width: 100%;");
    css.End();

    css.Rule({u"#$ID$ .controls .play,", u"#$ID$ .controls .pause,", u"#$ID$ .controls .prev,",
              u"#$ID$ .controls .next "});
    css.Property(u"color: " + ColorToHex(settings.m_iconColor) + u";");
    css.Property(u"cursor: pointer;");
    css.Property(u"display: inline-block;");
    css.Property(u"float: left;");
    css.Property(u"height: " + IntToText(settings.m_iconSize) + u"px;");
    // Integer division: an icon of 30 gets 7px on each side and takes 44px in all.
    const CString margin = IntToText(settings.m_iconSize / 4) + u"px";
    css.Property(u"margin: 0 " + margin + u" 0 " + margin + u";");
    css.Property(u"text-align: center;");
    css.Property(u"width: " + IntToText(settings.m_iconSize) + u"px;");
    css.End();

    css.Rule({u"#$ID$ .controls .play:hover,", u"#$ID$ .controls .pause:hover,", u"#$ID$ .controls .prev:hover,",
              u"#$ID$ .controls .next:hover"});
    css.Property(u"color: " + ColorToHex(BlendColors(settings.m_iconColor, settings.m_backgroundColor, 128)) + u";");
    css.End();

    // Overrides the inline-block of the shared rule above by coming later with equal specificity,
    // so it must stay after that rule.
    css.Rule({u"#$ID$ .controls .pause"});
    css.Property(u"display: none;");
    css.End();

    css.Rule({u"#$ID$ svg"});
    // An icon inside a button takes that button's text color, so the hover color reaches it as
    // well.
    css.Property(u"fill: currentColor;");
    css.Property(u"height: 100%;");
    css.Property(u"position: relative;");
    css.Property(u"width: 100%;");
    css.End();

    return css.Text();
}
