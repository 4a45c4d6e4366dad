/*
 * Derives the PDF's path from the module's own path and opens it through the shell.
 */
#include "ui/help_document.h"

#include "core/module.h"
#include "platform/base/file_system.h"
#include "platform/kit/shell.h"

CString HelpDocumentPath(const CString& modulePath)
{
    int nameStart = 0;
    for (int i = 0; i < modulePath.GetLength(); ++i)
        if (IsPathSeparator(modulePath[i]))
            nameStart = i + 1;
    // Only the name is searched: for C:\Ext.qvx\Player.qvx64 nameStart is 11, "Player.qvx64"
    // becomes "Player.pdf" with one replacement, and the folder keeps its ".qvx".
    CString name = modulePath.Mid(nameStart);
    // ".qvx64" holds ".qvx", so it goes first; ".uqvx" does not hold ".qvx".
    int replaced = 0;
    for (const char16_t* extension : {u".qvx64", u".qvx", u".uqvx"})
        replaced += name.Replace(extension, u".pdf");
    return replaced ? modulePath.Left(nameStart) + name : CString();
}

void OpenHelpDocument()
{
    const CString document = HelpDocumentPath(GetModuleFileName(ExtensionModule()));
    if (!document.IsEmpty())
        ShellExecuteW(nullptr, u"open", document, nullptr, nullptr, SW_SHOWNORMAL);
}
