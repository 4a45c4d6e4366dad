// The page output over random settings: the style sheet, the markup, the header and ready
// lines, the breakpoints and the asset operations. Any settings give text of the documented
// shape, and the asset operations do what they say.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/quorvel_extension.h"
#include "platform/code_page.h"

namespace {

CString Text(FuzzedDataProvider& input, std::size_t longest = 24)
{
    return FromUtf8(input.ConsumeRandomLengthString(longest));
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool StartsWith(const CString& text, const char16_t* start)
{
    return text.view().substr(0, std::u16string_view(start).size()) == start;
}

// Every line ends with CR LF.
bool CrLfLines(const CString& text)
{
    const std::u16string_view view = text.view();
    if (view.empty() || view.substr(view.size() - 2) != u"\r\n")
        return false;
    for (std::size_t i = 0; i < view.size(); ++i)
        if (view[i] == u'\n' && (i == 0 || view[i - 1] != u'\r'))
            return false;
    return true;
}

void Fill(CQuorvelExtension& o, FuzzedDataProvider& input)
{
    for (int* field : { &o.m_fontSize, &o.m_backgroundAlpha, &o.m_borderWidth, &o.m_opacity, &o.m_paddingH,
             &o.m_paddingV, &o.m_iconSize, &o.m_angleX, &o.m_angleY, &o.m_angleZ, &o.m_perspective, &o.m_easing,
             &o.m_duration, &o.m_controlsOffset, &o.m_shadowOffsetX, &o.m_shadowOffsetY, &o.m_shadowBlur,
             &o.m_shadowAlpha, &o.m_displayMode })
        *field = input.ConsumeBool() ? input.ConsumeIntegral<int>() : input.ConsumeIntegralInRange(-2, 300);
    for (COLORREF* colour :
        { &o.m_iconColor, &o.m_textColor, &o.m_backgroundColor, &o.m_borderColor, &o.m_shadowColor })
        *colour = input.ConsumeIntegral<COLORREF>();
    for (CString* text :
        { &o.m_fontName, &o.m_scale, &o.m_iconFont, &o.m_playIcon, &o.m_pauseIcon, &o.m_prevIcon, &o.m_nextIcon })
        if (input.ConsumeBool())
            *text = Text(input);
    if (input.ConsumeBool()) {
        o.m_tracks.RemoveAll();
        for (int n = input.ConsumeIntegralInRange(0, 9); n > 0; --n)
            o.m_tracks.Add(Text(input, 64));
    }
    for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n)
        o.m_breakpointData.SetAt(Text(input, 12), Text(input, 24));
    CStringArray folders;
    for (int n = input.ConsumeIntegralInRange(0, 4); n > 0; --n)
        folders.Add(Text(input, 16));
    o.SetPublishFolders(folders);
    o.SetSharedFolder(Text(input, 12));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    CQuorvelExtension o;
    // No font library: icons come out empty at once rather than after reading fonts.
    o.SetFontLibraryFolder(u"/nonexistent-marvane-fonts/", u"/nonexistent-marvane-fonts/");
    Fill(o, input);
    if (input.ConsumeBool())
        o.LoadBreakpointData(input.ConsumeIntegral<int>(), 0);

    const CString css = o.GetCSS();
    Require(StartsWith(css, u"#qv_$ID$\r\n{\r\n") && CrLfLines(css));
    const CString html = o.GetHtml(u"");
    Require(StartsWith(html, u"<div id=\"$ID$\">\r\n") && CrLfLines(html));
    Require(html.view().ends_with(u"</div>\r\n"));
    Require(StartsWith(o.GetHeaderHtml(), u"<script type=\"text/javascript\" src=\""));
    Require(StartsWith(o.GetDocumentReadyScript(), u"   $('#$ID$').marvane({ rotateX: "));
    Require(o.GetBreakPointCSS(input.ConsumeIntegral<int>(), 0, 0, 0).IsEmpty());
    CStringArray libraries;
    o.IncludeResource(libraries);
    Require(libraries.GetSize() == 1);

    const int count = o.GetAssetCount();
    Require(count == o.m_tracks.GetSize());
    if (count > 0) {
        const int index = input.ConsumeIntegralInRange(0, count - 1);
        CString name = Text(input, 32);
        name.Remove(u'|');
        o.SetAssetFileName(index, name);
        Require(o.GetAssetFileName(index) == name && o.GetAssetCount() == count);
    }
    CStringArray sources, destinations;
    o.GetCopyList(u"/nonexistent-marvane-site/", sources, destinations);
    Require(sources.GetSize() == destinations.GetSize() && sources.GetSize() >= 1);
    Require(sources[sources.GetSize() - 1].IsEmpty());
    return 0;
}
