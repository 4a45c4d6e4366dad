// The four settings kept per responsive breakpoint: text size, both paddings, icon size.
#include "platform/base/extract_field.h"
#include "platform/base/text_number.h"
#include "core/quorvel_extension.h"
#include "output/formatting.h"

void CQuorvelExtension::LoadBreakpointData(int breakpoint, int)
{
    m_breakpoint = breakpoint;
    CString value;
    if (!m_breakpointData.Lookup(IntToText(breakpoint), value) || value.IsEmpty())
        return;
    int* const targets[] = {&m_fontSize, &m_paddingH, &m_paddingV, &m_iconSize};
    for (int i = 0; i < 4; ++i) {
        const CString field = ExtractField(value, i, u'|');
        if (!field.IsEmpty())
            *targets[i] = _wtoi(field);
    }
}

void CQuorvelExtension::StoreBreakpointData()
{
    m_breakpointData.SetAt(IntToText(m_breakpoint), IntToText(m_fontSize) + u"|" + IntToText(m_paddingH) +
                                                        u"|" + IntToText(m_paddingV) + u"|" +
                                                        IntToText(m_iconSize));
}

CString CQuorvelExtension::GetBreakPointCSS(int, int, int, int)
{
    return CString();
}
