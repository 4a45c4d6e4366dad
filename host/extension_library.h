// The loaded extension library and one object of it, driven as a host drives it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "extension/exports.h"
#include "core/quorvel_extension.h"
#include "host/document_file.h"
#include "platform/base/dynamic_library.h"

class ExtensionLibrary {
public:
    // Loads the file named by MARVANE_EXTENSION, or Marvane.uqvx beside this executable.
    // Throws HostError(kFileError) when it or one of its exports cannot be found.
    ExtensionLibrary();

    GetTextFunction getToolbarText = nullptr;
    GetTextFunction getDescription = nullptr;
    GetToolbarBitmapFunction getToolbarBitmap = nullptr;
    CreateExtensionObjectFunction createObject = nullptr;
    DeleteExtensionObjectFunction deleteObject = nullptr;

    // Non-virtual operations of the exported class, found by their exported names.
    using GetIconFontMapOperation = void (CQuorvelExtension::*)(const CString&, CStringArray&) const;
    using GetIconSVGOperation = CString (CQuorvelExtension::*)(const CString&) const;
    using GetCopyListOperation = void (CQuorvelExtension::*)(const char16_t*, CStringArray&, CStringArray&);
    using GetCopyFailuresOperation = void (CQuorvelExtension::*)(CStringArray&, CStringArray&, CUIntArray&) const;
    using GetIconMapRefusalOperation = void (CQuorvelExtension::*)(const CString&, CString&, CString&) const;
    GetIconFontMapOperation getIconFontMap = nullptr;
    GetIconSVGOperation getIconSVG = nullptr;
    GetCopyListOperation getCopyList = nullptr;
    GetCopyFailuresOperation getCopyFailures = nullptr;
    GetIconMapRefusalOperation getIconMapRefusal = nullptr;

private:
    DynamicLibrary m_library;
};

// Owns one extension object between CreateExtensionObject and DeleteExtensionObject.
class ExtensionObject {
public:
    explicit ExtensionObject(ExtensionLibrary& library);
    ~ExtensionObject();
    ExtensionObject(const ExtensionObject&) = delete;
    ExtensionObject& operator=(const ExtensionObject&) = delete;

    CQuorvelExtension* operator->() const { return m_object; }

    // Throws HostError(kBadInput), naming the document, when the bytes are not a whole object.
    void Load(Bytes bytes, const std::string& documentName);
    Bytes Store();
    // Deletes the object and creates another, with its defaults, in its place.
    void Renew();

private:
    ExtensionLibrary& m_library;
    CQuorvelExtension* m_object;
};
