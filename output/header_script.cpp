// What the page head needs: the runtime script element, jQuery, and the statement that
// starts the player once the document is ready.
#include "output/header_script.h"

#include "core/quorvel_extension.h"
#include "output/formatting.h"
#include "output/runtime_script.h"

namespace {

constexpr char16_t kJQuery[] = u"jquery-1.12.4.min.js";

}  // namespace

void AddUnique(CStringArray& list, const CString& text)
{
    for (const CString& entry : list)
        if (entry == text)
            return;
    list.Add(text);
}

CString CQuorvelExtension::GetHeaderHtml()
{
    const CString sub = GetPublishSubFolder(kScriptProbe);
    return u"<script type=\"text/javascript\" src=\"" + (sub.IsEmpty() ? CString() : sub + u"/") +
           kScriptFileName + u"\"></script>\r\n";
}

CString CQuorvelExtension::GetDocumentReadyScript()
{
    return u"   $('#$ID$').marvane({ rotateX: " + IntToText(m_angleX) + u", rotateY: " + IntToText(m_angleY) +
           u", rotateZ: " + IntToText(m_angleZ) + u"});\r\n";
}

void CQuorvelExtension::IncludeResource(CStringArray& resources)
{
    AddUnique(resources, kJQuery);
}
