#include "host/page_writer.h"

#include <filesystem>

#include "host/build_paths.h"
#include "host/document_file.h"
#include "host/host_error.h"
#include "platform/code_page.h"
#include "platform/extract_field.h"

namespace {

// The host's own lookup of a publish sub-folder: the last entry for the extension wins.
std::string SubFolderFor(const CStringArray& folders, const char16_t* extension)
{
    CString result;
    for (const CString& entry : folders) {
        CString lower(entry), field;
        lower.MakeLower();
        AfxExtractSubString(field, lower, 0, u'|');
        if (field == extension)
            AfxExtractSubString(result, lower, 1, u'|');
    }
    return ToUtf8(result.view());
}

std::u16string ReplaceId(CString text, const std::u16string& id)
{
    text.Replace(u"$ID$", id.c_str());
    return text.str();
}

// Copies each library the object asked for from the installed packages we know.
void IncludeLibraries(const CStringArray& libraries, const std::string& scriptFolder)
{
    for (const CString& library : libraries) {
        if (library != u"jquery-1.12.4.min.js")
            throw HostError(HostError::kFileError, "the host cannot supply the library " + ToUtf8(library.view()));
        MakeFolders(scriptFolder);
        std::error_code error;
        std::filesystem::copy_file(kJQueryFile, scriptFolder + ToUtf8(library.view()),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            throw HostError(HostError::kFileError, std::string("cannot copy ") + kJQueryFile + ": " + error.message());
    }
}

}  // namespace

std::string PublishPage(ObjectSession& session, const std::string& folder, const std::string& pageName)
{
    MakeFolders(folder);
    const std::u16string id = session.PageId();
    const std::string sub = SubFolderFor(session.PublishFolders(), u"js");
    const std::string scriptPrefix = sub.empty() ? std::string() : sub + "/";

    CStringArray libraries;
    session->IncludeResource(libraries);
    IncludeLibraries(libraries, folder + scriptPrefix);

    const CString html = session->GetHtml(u"");
    const RECT& r = session->m_rect;
    std::u16string page;
    auto line = [&page](const std::u16string& text) { page += text + u"\r\n"; };
    line(u"<!DOCTYPE html>");
    line(u"<html>");
    line(u"<head>");
    line(u"<meta charset=\"utf-8\">");
    line(u"<title>Marvane</title>");
    line(u"<style type=\"text/css\">");
    page += ReplaceId(session->GetCSS(), id);
    line(u"</style>");
    for (const CString& library : libraries)
        line(u"<script type=\"text/javascript\" src=\"" + FromUtf8(scriptPrefix).str() + library.str() + u"\"></script>");
    page += ReplaceId(session->GetHeaderHtml(), id);
    line(u"<script type=\"text/javascript\">");
    line(u"$(document).ready(function()");
    line(u"{");
    page += ReplaceId(session->GetDocumentReadyScript(), id);
    line(u"});");
    line(u"</script>");
    line(u"</head>");
    line(u"<body>");
    auto px = [](long value) { return FromUtf8(std::to_string(value) + "px").str(); };
    line(u"<div id=\"qv_" + id + u"\" style=\"position:absolute;left:" + px(r.left) + u";top:" + px(r.top) +
         u";width:" + px(long(r.right) - r.left) + u";height:" + px(long(r.bottom) - r.top) + u";\">");
    page += ReplaceId(html, id);
    line(u"</div>");
    line(u"</body>");
    line(u"</html>");

    const std::string path = folder + pageName;
    WriteFileAtomically(path, ToUtf8(page));
    session->CopyFiles(FromUtf8(folder), u"");
    return path;
}
