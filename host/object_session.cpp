/*
 * Carries one extension object through a command: the constructor prepares and loads it, Apply
 * changes it by way of its stored bytes, and Save writes it. What the host knows is handed over
 * before each Load, at the start and again after Apply has renewed the object. One FileLock serves
 * both reading and saving, so a session opened with Use::Change keeps it on the document in
 * between.
 */
#include "host/object_session.h"

#include <new>

#include "host/document_memory.h"
#include "host/host_error.h"
#include "host/stored_settings.h"
#include "platform/base/code_page.h"

namespace {

constexpr RECT kDefaultRect = {20, 20, 320, 320};

}  // namespace

ObjectSession::ObjectSession(ExtensionLibrary& library, const Options& options, const std::string& document, Use use)
    : m_library(library)
    , m_options(options)
    , m_object(library)
    , m_rect(kDefaultRect)
    , m_document(document)
    , m_name(document.empty() ? std::string("the object") : document)
{
    for (const std::string& entry : SplitList(options.publishFolders))
        if (!entry.empty())
            m_publishFolders.Add(FromUtf8(entry));
    // A new object takes the id 1 unless --id gives another. For a loaded document, --id is
    // applied after Load, so that it wins over the stored id.
    if (document.empty())
        m_object->SetID(options.id.value_or(1));
    TellWhatTheHostKnows();
    if (!document.empty()) {
        Bytes bytes = use == Use::Change ? ReadDocumentToChange(document, m_lock) : ReadWholeFile(document);
        RefuseTooLargeToLoad(bytes, document);
        Load(std::move(bytes));
        if (options.id)
            m_object->SetID(*options.id);
    }
    if (options.breakpoint)
        m_object->LoadBreakpointData(*options.breakpoint, 0);
}

void ObjectSession::TellWhatTheHostKnows()
{
    m_object->Move(&m_rect);
    CStringArray folders;
    // The setter gets a copy, so m_publishFolders stays as the constructor built it and can be
    // handed over again after Renew.
    folders.Copy(m_publishFolders);
    m_object->SetPublishFolders(folders);
    m_object->SetRootFolder(FromUtf8(m_options.root));
    m_object->SetSharedFolder(FromUtf8(m_options.shared));
    m_object->SetFontLibraryFolder(FromUtf8(m_options.fontLibrary), FromUtf8(m_options.fontAwesomeFolder));
}

void ObjectSession::Load(Bytes bytes)
{
    try {
        m_object.Load(std::move(bytes), m_name);
    } catch (const std::bad_alloc&) {
        // Caught here because only this place can name the document; further up it would be a
        // general message about memory.
        throw HostError(HostError::kFileError, "cannot load " + m_name + ": there is not enough memory for it");
    }
}

void ObjectSession::Apply(const std::vector<std::string>& assignments)
{
    // The object is made anew for the changed settings, so that a large playlist is not held
    // twice: once by the object, once by the settings.
    Bytes changed = m_object.Store();
    // From here until Load the object holds none of the document's settings. If an assignment is
    // refused in between, it stays that way, so nothing should be saved from the session after a
    // failure.
    m_object.Renew();
    TellWhatTheHostKnows();
    {
        StoredSettings settings = StoredSettings::Decode(std::move(changed), m_name);
        for (const auto& assignment : assignments)
            settings.Set(assignment);
        changed = settings.Encode();
    }
    Load(std::move(changed));
}

void ObjectSession::Save(const std::string& document) { WriteDocumentFile(document, m_object.Store(), m_lock); }

void ObjectSession::Move(const RECT& rect)
{
    // Kept as well as passed on, so that an object renewed by Apply gets the same rectangle.
    m_rect = rect;
    m_object->Move(&m_rect);
}

int ObjectSession::Id() { return m_object->m_id; }

std::u16string ObjectSession::PageId()
{
    // An object with the id 7 gives "marvane7".
    return u"marvane" + FromUtf8(std::to_string(Id())).str();
}

void ObjectSession::CopyList(const CString& folder, CStringArray& sources, CStringArray& destinations)
{
    (m_object.operator->()->*m_library.getCopyList)(folder, sources, destinations);
}

void ObjectSession::CopyFailures(CStringArray& unwritten, CStringArray& reasons, CUIntArray& missing)
{
    (m_object.operator->()->*m_library.getCopyFailures)(unwritten, reasons, missing);
}
