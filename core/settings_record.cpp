// Defaults of the settings record.
#include "core/default_playlist.h"
#include "core/extension_settings.h"

void ExtensionSettings::SetDefaults()
{
    m_fontName = u"Arial";
    m_fontSize = 10;
    // Colours are COLORREF values, 0x00BBGGRR, so a default with unequal channels must have its
    // red in the lowest byte.
    m_iconColor = 0x00FEFEFE;
    m_textColor = 0x00FFFFFF;
    m_backgroundColor = 0x00000000;
    m_backgroundAlpha = 192;
    m_borderColor = 0x00888888;
    m_borderWidth = 1;
    m_opacity = 60;
    m_paddingH = 20;
    m_paddingV = 20;
    m_iconSize = 24;
    m_reserved = 10;
    m_angleX = 0;
    m_angleY = 0;
    m_angleZ = 0;
    m_perspective = 1000;
    // Text, not a number, so the archive stores these characters as they stand.
    m_scale = u"0.8";
    m_easing = 0;
    m_duration = 1500;
    m_iconFont = u"Font Awesome";
    m_playIcon = u"play";
    m_pauseIcon = u"pause";
    m_prevIcon = u"step-backward";
    m_nextIcon = u"step-forward";
    m_controlsOffset = 20;
    m_shadowColor = 0x00000000;
    m_shadowOffsetX = 0;
    m_shadowOffsetY = 0;
    m_shadowBlur = 25;
    m_shadowAlpha = 75;
    // CQuorvelExtension::GetDisplayMode turns this 1 into 3 when the host asks.
    m_displayMode = 1;
    // Appends: the constructor calls this on an empty playlist.
    for (const char16_t* entry : kDefaultPlaylist)
        m_tracks.Add(entry);
}
