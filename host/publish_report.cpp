#include "host/publish_report.h"

#include <iostream>

#include "host/host_error.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

void PublishReport::AddUnwritten(const std::string& file, const std::string& reason)
{
    m_unwritten.push_back(file + ": " + reason);
}

void PublishReport::AddCopyFailures(ObjectSession& session)
{
    CStringArray unwritten, reasons, missing;
    session.CopyFailures(unwritten, reasons, missing);
    for (int i = 0; i < unwritten.GetSize(); ++i)
        AddUnwritten(NativePath(unwritten[i]), ToUtf8(reasons[i].view()));
    const std::string of = " of " + session.Name();
    for (const CString& file : missing)
        m_warnings.append("marvane: warning: the track file ")
            .append(NativePath(file))
            .append(of)
            .append(" does not exist; it is not published\n");
}

void PublishReport::Finish() const
{
    std::cerr << m_warnings;
    if (m_unwritten.empty())
        return;
    std::string message = "the page was written, but not every file it needs:";
    for (const std::string& line : m_unwritten)
        message += "\n  cannot write " + line;
    throw HostError(HostError::kFileError, message);
}
