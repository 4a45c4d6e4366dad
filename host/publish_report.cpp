#include "host/publish_report.h"

#include <algorithm>
#include <iostream>

#include "host/host_error.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace {

bool Holds(const CStringArray& list, const CString& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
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
    for (int i = 0; i < destinations.GetSize(); ++i)
        if (!Holds(unwritten, destinations[i]) && (sources[i].IsEmpty() || !Holds(missing, sources[i])))
            AddWritten(NativePath(destinations[i]));
    for (int i = 0; i < unwritten.GetSize(); ++i)
        AddUnwritten(NativePath(unwritten[i]), ToUtf8(reasons[i].view()));
    for (const CString& file : missing)
        m_missing.push_back("the track file " + NativePath(file) + " of " + session.Name() +
                            " does not exist; it is not published");
}

void PublishReport::PrintWarnings() const
{
    for (const std::string& missing : m_missing)
        std::cerr << "marvane: warning: " << missing << "\n";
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
