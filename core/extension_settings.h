// ExtensionSettings: the persistent settings of one object, as the property sheet edits them,
// the page output and the design view use them and the archive stores them. Every field is
// named after its meaning, in archive order; values are used as stored, without range checks.
//
// The stages are functions over it (the style sheet, the markup, the design view, the
// property sheet); CQuorvelExtension holds it beside the run-time state the host hands in.
#pragma once

#include "platform/base/archive.h"
#include "platform/base/cstring.h"
#include "platform/base/string_array.h"
#include "platform/base/string_map.h"
#include "platform/base/win_types.h"

struct ExtensionSettings {
    // Every field from m_fontName to m_shadowAlpha, and m_displayMode, its default; the six
    // default entries are appended to m_tracks (which is not emptied first). m_id and
    // m_breakpointData stay as they are.
    void SetDefaults();

    // Stores or loads the 36 items: version 100, then the fields in order. Loading throws
    // CArchiveException(endOfFile) on a short archive; the items read before that point keep
    // their new values, the rest their old ones. Stored breakpoint entries replace those of the
    // same key; the others stay.
    void Serialize(CArchive& archive);

    // The four per-breakpoint values (m_fontSize, m_paddingH, m_paddingV, m_iconSize) stored
    // under the breakpoint's decimal id as "size|padding H|padding V|icon size", and loaded
    // from there: a missing or empty entry changes nothing, and so does an empty field.
    void StoreBreakpointData(int breakpoint);
    void LoadBreakpointData(int breakpoint);

    int m_id = 0;
    CString m_fontName;
    int m_fontSize = 0;
    COLORREF m_iconColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_backgroundColor = 0;
    int m_backgroundAlpha = 0;
    COLORREF m_borderColor = 0;
    int m_borderWidth = 0;
    int m_opacity = 0;
    int m_paddingH = 0;
    int m_paddingV = 0;
    int m_iconSize = 0;
    int m_reserved = 0;
    int m_angleX = 0;
    int m_angleY = 0;
    int m_angleZ = 0;
    int m_perspective = 0;
    CString m_scale;
    int m_easing = 0;
    int m_duration = 0;
    CString m_iconFont;
    CString m_playIcon;
    CString m_pauseIcon;
    CString m_prevIcon;
    CString m_nextIcon;
    int m_controlsOffset = 0;
    COLORREF m_shadowColor = 0;
    int m_shadowOffsetX = 0;
    int m_shadowOffsetY = 0;
    int m_shadowBlur = 0;
    int m_shadowAlpha = 0;
    CStringArray m_tracks;
    int m_displayMode = 0;
    CMapStringToString m_breakpointData;
};
