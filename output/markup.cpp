// The object's markup: the root, the cube with one face per track (at most six) and the
// control bar whose icons are inline SVG paths. The runtime script finds them by class.
#include "core/quorvel_extension.h"
#include "icons/icon_svg.h"
#include "output/formatting.h"
#include "output/publishing.h"

namespace {

// Face words in document order, which is also the playing order.
constexpr const char16_t* kFaceWords[] = {u"front", u"left", u"top", u"right", u"back", u"bottom"};

constexpr char16_t kSvgNamespace[] = u"http://www.w3.org/2000/svg";

}  // namespace

CString CQuorvelExtension::GetHtml(const char16_t*)
{
    CString html;
    auto line = [&html](int indent, const CString& text) {
        html += CString(u' ', indent) + text + u"\r\n";
    };

    line(0, u"<div id=\"$ID$\">");
    line(3, u"<div class=\"cube\">");
    const int faces = m_tracks.GetSize() < 6 ? m_tracks.GetSize() : 6;
    for (int i = 0; i < faces; ++i) {
        const CString& entry = m_tracks[i];
        line(6,
            u"<div class=\"cube-face cube-face-" + CString(kFaceWords[i]) + u"\" data-audio=\""
                + GetFileReference(ExtractField(entry, 0, u'|')) + u"\" style=\"background-image: url("
                + GetFileReference(ExtractField(entry, 3, u'|')) + u")\"><div class=\"info\"><div class=\"title\">"
                + ExtractField(entry, 1, u'|') + u"</div><div class=\"artist\">" + ExtractField(entry, 2, u'|')
                + u"</div></div></div>");
    }
    line(3, u"</div>");
    line(3, u"<div class=\"controls\">");
    const struct {
        const char16_t* name;
        const CString& icon;
    } controls[] = {{u"prev", m_prevIcon}, {u"play", m_playIcon}, {u"pause", m_pauseIcon}, {u"next", m_nextIcon}};
    // The four icons come from one reading of the icon font and its map.
    const CIconSvgSource icons(*this);
    for (const auto& control : controls) {
        line(6, u"<div class=\"" + CString(control.name) + u"\">");
        line(9, u"<svg xmlns=\"" + CString(kSvgNamespace) + u"\" viewBox=\"0 0 1024 1024\">");
        line(12, u"<path d=\"" + icons.GetIconSVG(control.icon) + u"\"/>");
        line(9, u"</svg>");
        line(6, u"</div>");
    }
    line(3, u"</div>");
    line(0, u"</div>");
    return html;
}
