// The stored form of the settings record: version 100 and 36 items, no header or trailer.
#include "core/extension_settings.h"

namespace {

// The int type matters: CArchive picks the stored width from the operand's type, and loading reads
// this item back into an int.
constexpr int kFormatVersion = 100;

}  // namespace

// The items carry no names or tags, so both branches must list the same fields, of the same types,
// in the same order; a field added to one branch alone would shift every item after it.
void ExtensionSettings::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << kFormatVersion << m_id << m_fontName << m_fontSize << m_iconColor << m_textColor
                << m_backgroundColor << m_backgroundAlpha << m_borderColor << m_borderWidth << m_opacity
                << m_paddingH << m_paddingV << m_iconSize << m_reserved << m_angleX << m_angleY
                << m_angleZ << m_perspective << m_scale << m_easing << m_duration << m_iconFont
                << m_playIcon << m_pauseIcon << m_prevIcon << m_nextIcon << m_controlsOffset
                << m_shadowColor << m_shadowOffsetX << m_shadowOffsetY << m_shadowBlur << m_shadowAlpha;
        // The list and the map write themselves through their own Serialize, which follows the
        // archive's direction, so they interrupt the operator chain at their place in the order.
        m_tracks.Serialize(archive);
        archive << m_displayMode;
        m_breakpointData.Serialize(archive);
        return;
    }
    // The version is read and ignored: there has only ever been one layout.
    int version;
    archive >> version >> m_id >> m_fontName >> m_fontSize >> m_iconColor >> m_textColor
        >> m_backgroundColor >> m_backgroundAlpha >> m_borderColor >> m_borderWidth >> m_opacity
        >> m_paddingH >> m_paddingV >> m_iconSize >> m_reserved >> m_angleX >> m_angleY >> m_angleZ
        >> m_perspective >> m_scale >> m_easing >> m_duration >> m_iconFont >> m_playIcon
        >> m_pauseIcon >> m_prevIcon >> m_nextIcon >> m_controlsOffset >> m_shadowColor
        >> m_shadowOffsetX >> m_shadowOffsetY >> m_shadowBlur >> m_shadowAlpha;
    m_tracks.Serialize(archive);
    archive >> m_displayMode;
    m_breakpointData.Serialize(archive);
}
