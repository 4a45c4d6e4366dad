// One object driven through a command: created, told what the host knows, loaded from its
// document, and stored back when the command changed it.
#pragma once

#include <string>
#include <vector>

#include "host/extension_library.h"
#include "host/options.h"
#include "platform/base/file_lock.h"

class ObjectSession {
public:
    // A session that changes its document holds the document's lock from loading it to its end.
    enum class Use { Read, Change };

    // Loads `document` unless it is empty (a new object).
    ObjectSession(ExtensionLibrary& library, const Options& options, const std::string& document, Use use = Use::Read);

    CQuorvelExtension* operator->() const { return m_object.operator->(); }
    ExtensionObject& object() { return m_object; }
    // Applies NAME=VALUE settings through the stored form, as `set` does; throws
    // HostError(kBadInput) naming a setting that is not one.
    void Apply(const std::vector<std::string>& assignments);
    // Throws HostError(kFileError) when the document cannot be written. Saving locks the
    // document, when the session has not, until the session ends.
    void Save(const std::string& document);
    // The object's id as stored (m_id), and the text the host puts in place of "$ID$".
    int Id();
    std::u16string PageId();
    const CStringArray& PublishFolders() const { return m_publishFolders; }
    // The rectangle the host handed to Move, and handing it another.
    const RECT& Rect() const { return m_rect; }
    void Move(const RECT& rect);
    // The document it was loaded from (empty for a new object), and how messages name it.
    const std::string& Document() const { return m_document; }
    const std::string& Name() const { return m_name; }

    // The extension's GetCopyList and GetCopyFailures.
    void CopyList(const CString& folder, CStringArray& sources, CStringArray& destinations);
    void CopyFailures(CStringArray& unwritten, CStringArray& reasons, CUIntArray& missing);

private:
    // The setters: what the host knows, handed to the object.
    void TellWhatTheHostKnows();
    // Loads the stored object, naming the document in a failure.
    void Load(Bytes bytes);

    ExtensionLibrary& m_library;
    const Options& m_options; // the command's, which outlives the session
    FileLock m_lock; // released after the object is gone
    ExtensionObject m_object;
    CStringArray m_publishFolders;
    RECT m_rect;
    std::string m_document;
    std::string m_name;
};
