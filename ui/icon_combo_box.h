// CIconComboBox: an owner-drawn list of icon names (entry 0 "(none)") that draws each icon's
// glyph, in the icon font, in front of its name - in the dropped list and in the selection
// field alike. The page tells it the family and the font library folder to draw with before
// it adds the entries, and sets the selection field's height itself.
//
// Entries are ScaleByDpi(24) pixels high. The glyph box spans ScaleByDpi(2) to
// ScaleByDpi(20) from the entry's left and the name starts at ScaleByDpi(24).
#pragma once

#include "platform/base/string_map.h"
#include "platform/kit/combo_box.h"

class CIconComboBox : public CComboBox {
public:
    // Takes the screen's resolution.
    CIconComboBox();

    void SetFamily(const CString& family)
    {
        m_family = family;
        m_glyphs.RemoveAll();
    }
    void SetFolder(const CString& folder)
    {
        m_folder = folder;
        m_glyphs.RemoveAll();
    }
    const CString& GetFamily() const { return m_family; }
    const CString& GetFolder() const { return m_folder; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

private:
    CString m_family;
    CString m_folder;
    // The glyphs found for the entries drawn so far.
    CMapStringToString m_glyphs;
    int m_resolution;
};
