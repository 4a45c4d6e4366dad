#include "host/page_writer.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <vector>

#include "host/build_paths.h"
#include "host/document_file.h"
#include "host/host_error.h"
#include "host/publish_report.h"
#include "host/published_files.h"
#include "platform/base/file_replacement.h"
#include "platform/base/code_page.h"
#include "platform/base/extract_field.h"
#include "platform/base/file_system.h"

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

// The objects name the files they write in UTF-16: a path that is not UTF-8 would land them
// beside the page, in a folder of another name. Throws HostError(kBadInput) for such a path.
void RefuseNamesNotInUtf8(const std::string& path)
{
    if (ToUtf8(FromUtf8(path).view()) != path)
        throw HostError(HostError::kBadInput, "cannot publish as " + path + ": the path is not UTF-8");
}

// Publish sub-folders are relative names inside the folder published into: none starts with a
// separator or holds "..". Throws HostError(kBadInput) naming the first that does.
void RefuseSubFoldersOutside(const std::vector<ObjectSession*>& sessions)
{
    for (ObjectSession* session : sessions)
        for (const CString& entry : session->PublishFolders()) {
            CString sub;
            AfxExtractSubString(sub, entry, 1, u'|');
            bool outside = !sub.IsEmpty() && IsPathSeparator(sub[0]);
            for (int start = 0; start <= sub.GetLength() && !outside;) {
                int end = start;
                while (end < sub.GetLength() && !IsPathSeparator(sub[end]))
                    ++end;
                outside = sub.view().substr(std::size_t(start), std::size_t(end - start)) == u"..";
                start = end + 1;
            }
            if (outside)
                throw HostError(HostError::kBadInput,
                    "the publish sub-folder '" + ToUtf8(sub.view()) + "' of '" + ToUtf8(entry.view())
                        + "' is not a relative name inside the publish folder");
        }
}

std::u16string ReplaceId(CString text, const std::u16string& id)
{
    text.Replace(u"$ID$", id.c_str());
    return text.str();
}

// Each library the object asked for, copied from the installed packages we know: where it goes
// and what.
std::vector<std::pair<std::string, FileContent>> Libraries(const CStringArray& libraries, const std::string& scriptFolder)
{
    std::vector<std::pair<std::string, FileContent>> files;
    for (const CString& library : libraries) {
        if (library != u"jquery-1.12.4.min.js")
            throw HostError(HostError::kFileError, "the host cannot supply the library " + ToUtf8(library.view()));
        files.push_back({ scriptFolder + ToUtf8(library.view()), { kJQueryFile, "jQuery" } });
    }
    return files;
}

void IncludeLibraries(const std::vector<std::pair<std::string, FileContent>>& libraries, PublishReport& report)
{
    for (const auto& [destination, library] : libraries) {
        // A folder that cannot be made fails the copy, which says why.
        std::string reason;
        CreateFolders(std::filesystem::path(destination).parent_path().string(), reason);
        if (CopyFileReplacing(library.content, destination, reason))
            report.AddWritten(destination);
        else
            report.AddUnwritten(destination, reason);
    }
}

// Objects stand left to right in a row, this far apart; on a screen too narrow for the row
// they go on in the next.
constexpr long kObjectGap = 20;

// Places each object after the one before it, as the host's page layout does, and tells the
// object through Move.
void LayOutInARow(const std::vector<ObjectSession*>& sessions)
{
    for (std::size_t i = 1; i < sessions.size(); ++i) {
        const RECT& before = sessions[i - 1]->Rect();
        RECT rect = sessions[i]->Rect();
        rect.right = before.right + kObjectGap + (rect.right - rect.left);
        rect.left = before.right + kObjectGap;
        sessions[i]->Move(rect);
    }
}

}  // namespace

std::string PublishPage(const std::vector<ObjectSession*>& sessions, const std::string& folder,
    const std::string& pageName, const PageIntro& intro)
{
    PublishReport report;
    try {
        const std::string page = PublishPage(sessions, folder, pageName, report, intro);
        report.PrintWarnings();
        return page;
    } catch (const HostError&) {
        report.PrintWarnings();
        throw;
    }
}

std::string PublishPage(const std::vector<ObjectSession*>& sessions, const std::string& folder,
    const std::string& pageName, PublishReport& report, const PageIntro& intro)
{
    RefuseNamesNotInUtf8(folder + pageName);
    RefuseSubFoldersOutside(sessions);
    LayOutInARow(sessions);
    const std::string sub = sessions.empty() ? std::string() : SubFolderFor(sessions.front()->PublishFolders(), u"js");
    const std::string scriptPrefix = sub.empty() ? std::string() : sub + "/";
    const std::string path = folder + pageName;

    CStringArray libraries;
    for (ObjectSession* session : sessions)
        (*session)->IncludeResource(libraries);
    PublishedFiles files;
    files.Add(path, { "<the page>", "the page" });
    const auto libraryFiles = Libraries(libraries, folder + scriptPrefix);
    for (const auto& [destination, library] : libraryFiles)
        files.Add(destination, library);
    std::vector<std::size_t> objectFiles; // where each object's files begin in files
    std::vector<std::string> documents;
    for (ObjectSession* session : sessions) {
        objectFiles.push_back(files.Size());
        files.AddFilesOfObject(*session, folder);
        documents.push_back(session->Document());
    }
    objectFiles.push_back(files.Size());
    RefuseCollisions(files.Files(), documents);

    MakeFolders(folder);
    IncludeLibraries(libraryFiles, report);

    std::u16string page;
    auto line = [&page](const std::u16string& text) { page += text + u"\r\n"; };
    line(u"<!DOCTYPE html>");
    line(u"<html lang=\"en\">");
    line(u"<head>");
    line(u"<meta charset=\"utf-8\">");
    line(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    line(u"<title>" + FromUtf8(intro.heading.empty() ? "Marvane" : intro.heading).str() + u"</title>");
    line(u"<style type=\"text/css\">");
    for (ObjectSession* session : sessions)
        page += ReplaceId((*session)->GetCSS(), session->PageId());
    line(u"</style>");
    for (const CString& library : libraries)
        line(u"<script type=\"text/javascript\" src=\"" + FromUtf8(scriptPrefix).str() + library.str() + u"\"></script>");
    // Objects of one kind give the same header line: their script is loaded once.
    std::vector<std::u16string> headers;
    for (ObjectSession* session : sessions) {
        std::u16string header = ReplaceId((*session)->GetHeaderHtml(), session->PageId());
        if (std::find(headers.begin(), headers.end(), header) == headers.end()) {
            page += header;
            headers.push_back(std::move(header));
        }
    }
    line(u"<script type=\"text/javascript\">");
    line(u"$(document).ready(function()");
    line(u"{");
    for (ObjectSession* session : sessions)
        page += ReplaceId((*session)->GetDocumentReadyScript(), session->PageId());
    line(u"});");
    line(u"</script>");
    line(u"</head>");
    // The first object's place is the row's margin; an object narrower than its place keeps
    // its width, one wider than the screen shrinks to it.
    auto px = [](long value) { return FromUtf8(std::to_string(value) + "px").str(); };
    const RECT first = sessions.empty() ? RECT {} : sessions.front()->Rect();
    line(u"<body style=\"margin:0\">");
    line(u"<main style=\"display:flex;flex-wrap:wrap;align-items:flex-start;gap:" + px(kObjectGap) + u";padding:"
        + px(first.top) + u" " + px(first.left) + (intro.heading.empty() ? u"" : u";justify-content:center") + u"\">");
    if (!intro.heading.empty()) {
        line(u"<header style=\"flex-basis:100%;text-align:center;font-family:sans-serif\">");
        line(u"<h1>" + FromUtf8(intro.heading).str() + u"</h1>");
        line(u"<p>" + FromUtf8(intro.line).str() + u"</p>");
        line(u"</header>");
    }
    for (ObjectSession* session : sessions) {
        const std::u16string id = session->PageId();
        const RECT& r = session->Rect();
        line(u"<div id=\"qv_" + id + u"\" style=\"position:relative;flex:none;max-width:100%;width:"
            + px(long(r.right) - r.left) + u";height:" + px(long(r.bottom) - r.top) + u";\">");
        page += ReplaceId((*session)->GetHtml(u""), id);
        line(u"</div>");
    }
    line(u"</main>");
    line(u"</body>");
    line(u"</html>");

    WriteFileAtomically(path, ToUtf8(page));
    report.AddWritten(path);
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        (*sessions[i])->CopyFiles(FromUtf8(folder), u"");
        report.AddCopies(*sessions[i], files.Files().subspan(objectFiles[i], objectFiles[i + 1] - objectFiles[i]));
    }
    report.Finish();
    return path;
}
