// The page output over random settings: the style sheet, the markup, the header and ready
// lines, the breakpoints and the asset operations. Any settings give text framed as documented,
// and the asset operations do what they say.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/quorvel_extension.h"
#include "platform/base/code_page.h"

namespace {

CString Text(FuzzedDataProvider& input, std::size_t longest = 24)
{
    return FromUtf8(input.ConsumeRandomLengthString(longest));
}

// Stops the run, saying which expectation failed.
void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "page output: %s\n", what);
        std::abort();
    }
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
    // User texts reach the page as typed, line breaks and all; the frame is the generator's own.
    Require(css.view().starts_with(u"#qv_$ID$\r\n{\r\n") && css.view().ends_with(u"}\r\n"), "the style sheet");
    const CString html = o.GetHtml(u"");
    Require(html.view().starts_with(u"<div id=\"$ID$\">\r\n") && html.view().ends_with(u"</div>\r\n"), "the markup");
    Require(o.GetHeaderHtml().view().starts_with(u"<script type=\"text/javascript\" src=\""), "the header line");
    Require(o.GetDocumentReadyScript().view().starts_with(u"   $('#$ID$').marvane({ rotateX: "), "the ready statement");
    Require(o.GetBreakPointCSS(input.ConsumeIntegral<int>(), 0, 0, 0).IsEmpty(), "no breakpoint CSS");
    CStringArray libraries;
    o.IncludeResource(libraries);
    Require(libraries.GetSize() == 1, "jQuery alone");

    const int count = o.GetAssetCount();
    Require(count == o.m_tracks.GetSize(), "one asset per entry");
    if (count > 0) {
        const int index = input.ConsumeIntegralInRange(0, count - 1);
        CString name = Text(input, 32);
        name.Remove(u'|');
        name.Remove(u'\0');  // the host hands names in as null-terminated strings
        o.SetAssetFileName(index, name);
        Require(o.GetAssetFileName(index) == name && o.GetAssetCount() == count, "the asset as set");
    }
    CStringArray sources, destinations;
    o.GetCopyList(u"/nonexistent-marvane-site/", sources, destinations);
    Require(sources.GetSize() == destinations.GetSize() && sources.GetSize() >= 1, "a copy list");
    Require(sources[sources.GetSize() - 1].IsEmpty(), "the script last");
    return 0;
}
