// The four settings kept per responsive breakpoint: text size, both paddings, icon size.
#include "platform/base/extract_field.h"
#include "platform/base/text_number.h"
#include "core/extension_settings.h"

namespace {

// A breakpoint is stored under its id in decimal.
CString BreakpointKey(int breakpoint)
{
    CString key;
    key.Format(u"%d", breakpoint);
    return key;
}

} // namespace

void ExtensionSettings::LoadBreakpointData(int breakpoint)
{
    CString value;
    if (!m_breakpointData.Lookup(BreakpointKey(breakpoint), value) || value.IsEmpty())
        return;
    int* const targets[] = {&m_fontSize, &m_paddingH, &m_paddingV, &m_iconSize};
    for (int i = 0; i < 4; ++i) {
        CString field;
        if (AfxExtractSubString(field, value, i, u'|') && !field.IsEmpty())
            *targets[i] = _wtoi(field);
    }
}

void ExtensionSettings::StoreBreakpointData(int breakpoint)
{
    CString value;
    value.Format(u"%d|%d|%d|%d", m_fontSize, m_paddingH, m_paddingV, m_iconSize);
    m_breakpointData.SetAt(BreakpointKey(breakpoint), value);
}
