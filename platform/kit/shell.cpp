/*
 * Checks a request to open a document step by step, then hands the file to the desktop as a local
 * URL; each outcome is a small number cast to HINSTANCE.
 */
#include "platform/kit/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/base/file_system.h"
#include "platform/draw/gui_application.h"

namespace {

HINSTANCE Result(int code)
{
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code));
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, int)
{
    if (verb && CString(verb).CompareNoCase(u"open") != 0)
        return Result(SE_ERR_NOASSOC);
    // Tested before the file is looked at, so parameters with a missing file still give
    // SE_ERR_ACCESSDENIED.
    if (parameters && *parameters)
        return Result(SE_ERR_ACCESSDENIED);
    if (!file || !*file)
        return Result(SE_ERR_FNF);
    const QFileInfo document(QString::fromStdString(NativePath(file)));
    if (!document.exists())
        return Result(SE_ERR_FNF);
    EnsureGuiApplication();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(document.absoluteFilePath())))
        return Result(SE_ERR_NOASSOC);
    // The smallest value above 32, the limit callers test for success.
    return Result(33);
}
