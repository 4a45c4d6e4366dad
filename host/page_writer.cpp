#include "host/page_writer.h"

#include <filesystem>
#include <vector>

#include "host/build_paths.h"
#include "host/document_file.h"
#include "host/host_error.h"
#include "host/publish_report.h"
#include "host/published_files.h"
#include "platform/file_replacement.h"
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

// Each library the object asked for, copied from the installed packages we know.
std::vector<PublishedFile> Libraries(const CStringArray& libraries, const std::string& scriptFolder)
{
    std::vector<PublishedFile> files;
    for (const CString& library : libraries) {
        if (library != u"jquery-1.12.4.min.js")
            throw HostError(HostError::kFileError, "the host cannot supply the library " + ToUtf8(library.view()));
        files.push_back({ scriptFolder + ToUtf8(library.view()), kJQueryFile, "jQuery" });
    }
    return files;
}

void IncludeLibraries(const std::vector<PublishedFile>& libraries, PublishReport& report)
{
    for (const PublishedFile& library : libraries) {
        // A folder that cannot be made fails the copy, which says why.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(library.destination).parent_path(), ignored);
        std::string reason;
        if (!CopyFileReplacing(library.content, library.destination, reason))
            report.AddUnwritten(library.destination, reason);
    }
}

}  // namespace

std::string PublishPage(ObjectSession& session, const std::string& folder, const std::string& pageName)
{
    const std::u16string id = session.PageId();
    const std::string sub = SubFolderFor(session.PublishFolders(), u"js");
    const std::string scriptPrefix = sub.empty() ? std::string() : sub + "/";
    const std::string path = folder + pageName;

    CStringArray libraries;
    session->IncludeResource(libraries);
    std::vector<PublishedFile> files = { { path, "<the page>", "the page" } };
    const std::vector<PublishedFile> libraryFiles = Libraries(libraries, folder + scriptPrefix);
    files.insert(files.end(), libraryFiles.begin(), libraryFiles.end());
    const std::vector<PublishedFile> objectFiles = FilesOfObject(session, folder);
    files.insert(files.end(), objectFiles.begin(), objectFiles.end());
    RefuseCollisions(files, { session.Document() });

    MakeFolders(folder);
    PublishReport report;
    IncludeLibraries(libraryFiles, report);

    const CString html = session->GetHtml(u"");
    const RECT& r = session.Rect();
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

    WriteFileAtomically(path, ToUtf8(page));
    session->CopyFiles(FromUtf8(folder), u"");
    report.AddCopyFailures(session);
    report.Finish();
    return path;
}
