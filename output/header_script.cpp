// What the page head needs: the runtime script element, jQuery, and the statement that
// starts the player once the document is ready.
#include "output/header_script.h"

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

CString GetScriptElement(const CString& scriptSubFolder)
{
    return u"<script type=\"text/javascript\" src=\"" + (scriptSubFolder.IsEmpty() ? CString() : scriptSubFolder + u"/")
        + kScriptFileName + u"\"></script>\r\n";
}

CString GetDocumentReadyScript(const ExtensionSettings& settings)
{
    return u"   $('#$ID$').marvane({ rotateX: " + IntToText(settings.m_angleX) + u", rotateY: "
        + IntToText(settings.m_angleY) + u", rotateZ: " + IntToText(settings.m_angleZ) + u"});\r\n";
}

void IncludeLibraries(CStringArray& resources) { AddUnique(resources, kJQuery); }
