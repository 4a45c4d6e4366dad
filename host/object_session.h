// One object driven through a command: created, told what the host knows, loaded from its
// document, and stored back when the command changed it.
#pragma once

#include <string>

#include "host/extension_library.h"
#include "host/options.h"

class ObjectSession {
public:
    // Loads `document` unless it is empty (a new object).
    ObjectSession(ExtensionLibrary& library, const Options& options, const std::string& document);

    CQuorvelExtension* operator->() const { return m_object.operator->(); }
    ExtensionObject& object() { return m_object; }
    void Save(const std::string& document);
    // The object's id as stored (m_id), and the text the host puts in place of "$ID$".
    int Id();
    std::u16string PageId();
    const CStringArray& PublishFolders() const { return m_publishFolders; }

private:
    ExtensionObject m_object;
    CStringArray m_publishFolders;
};
