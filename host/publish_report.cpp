#include "host/publish_report.h"

#include <iostream>
#include <unordered_set>

#include "host/host_error.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace {

// A set, not a search of the list: a large playlist may miss thousands of files.
std::unordered_set<std::u16string_view> Set(const CStringArray& list)
{
    std::unordered_set<std::u16string_view> set;
    for (const CString& text : list)
        set.insert(text.view());
    return set;
}

}  // namespace

void PublishReport::AddWritten(const std::string& file)
{
    m_written.push_back(file);
}

void PublishReport::AddUnwritten(const std::string& file, const std::string& reason)
{
    m_unwritten.push_back(file + ": " + reason);
}

void PublishReport::AddCopies(ObjectSession& session, const std::string& folder)
{
    CStringArray sources, destinations, unwritten, reasons, missing;
    session.CopyList(FromUtf8(folder), sources, destinations);
    session.CopyFailures(unwritten, reasons, missing);
    const auto unwrittenSet = Set(unwritten), missingSet = Set(missing);
    for (int i = 0; i < destinations.GetSize(); ++i)
        if (!unwrittenSet.count(destinations[i].view()) &&
            (sources[i].IsEmpty() || !missingSet.count(sources[i].view())))
            AddWritten(NativePath(destinations[i]));
    for (int i = 0; i < unwritten.GetSize(); ++i)
        AddUnwritten(NativePath(unwritten[i]), ToUtf8(reasons[i].view()));
    const std::string of = " of " + session.Name();
    for (const CString& file : missing)
        m_missing.push_back("the track file " + NativePath(file) + of + " does not exist; it is not published");
}

void PublishReport::PrintWarnings() const
{
    std::string lines;
    for (const std::string& missing : m_missing)
        lines.append("marvane: warning: ").append(missing).append("\n");
    std::cerr << lines;
}

void PublishReport::Finish() const
{
    if (m_unwritten.empty())
        return;
    std::string message = "the page was written, but not every file it needs:";
    for (const std::string& line : m_unwritten)
        message += "\n  cannot write " + line;
    throw HostError(HostError::kFileError, message);
}
