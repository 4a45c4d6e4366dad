/*
 * Loads the extension as a shared library, looks up its entry points once, and wraps the life and
 * the stored form of one object around them. The ExtensionLibrary constructor either fills in
 * every function pointer or throws, so callers use them without a check. ExtensionObject creates
 * and deletes through those same pointers and keeps only a reference to the library, which must
 * therefore outlive it.
 */
#include "host/extension_library.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "host/host_error.h"
#include "platform/base/archive.h"
#include "platform/base/code_page.h"
#include "platform/base/module.h"

namespace {

// An empty MARVANE_EXTENSION counts as unset. The folder is otherwise that of the module holding
// this very function: /opt/m/marvane leads to /opt/m/Marvane.uqvx. If the name has no slash, rfind
// returns npos, npos + 1 wraps round to 0, and the bare file name is left.
std::string ExtensionPath()
{
    if (const char* chosen = std::getenv("MARVANE_EXTENSION"); chosen && *chosen)
        return chosen;
    const std::string self = ToUtf8(GetModuleFileName(ModuleFromAddress(reinterpret_cast<const void*>(&ExtensionPath))).view());
    return self.substr(0, self.rfind('/') + 1) + "Marvane.uqvx";
}

template <class Function>
Function Export(DynamicLibrary& library, const char* name, const std::string& path)
{
    void* address = library.GetProcAddress(name);
    if (!address)
        throw HostError(HostError::kFileError, path + " has no export " + name);
    return reinterpret_cast<Function>(address);
}

// An exported member function as a pointer to member: on this ABI, its address and no
// adjustment of the object pointer.
template <class Operation>
Operation MemberExport(DynamicLibrary& library, const char* mangledName, const char* name, const std::string& path)
{
    // The two words of a pointer to a non-virtual member function; the adjustment of 0 means that
    // the object's address is passed on unchanged as this.
    struct Representation {
        void* address;
        std::ptrdiff_t adjustment;
    };
    // Where pointers to members have another size, the build stops here instead of memcpy filling
    // the pointer wrongly.
    static_assert(sizeof(Operation) == sizeof(Representation));
    const Representation representation{Export<void*>(library, mangledName, path), 0};
    if (!representation.address)
        throw HostError(HostError::kFileError, path + " has no export " + name);
    Operation operation;
    std::memcpy(&operation, &representation, sizeof operation);
    return operation;
}

}  // namespace

ExtensionLibrary::ExtensionLibrary()
{
    const std::string path = ExtensionPath();
    if (!m_library.Open(FromUtf8(path)))
        throw HostError(HostError::kFileError, "cannot load the extension " + path + ": " + ToUtf8(m_library.Error().view()));
    getToolbarText = Export<GetTextFunction>(m_library, "GetToolbarText", path);
    getDescription = Export<GetTextFunction>(m_library, "GetDescription", path);
    getToolbarBitmap = Export<GetToolbarBitmapFunction>(m_library, "GetToolbarBitmap", path);
    createObject = Export<CreateExtensionObjectFunction>(m_library, "CreateExtensionObject", path);
    deleteObject = Export<DeleteExtensionObjectFunction>(m_library, "DeleteExtensionObject", path);
    // These mangled names spell out the parameter types and const, so when the signature of such a
    // member changes, its string here and its type in the header must change with it. The return
    // type is not part of the name, so the lookup cannot notice a change there.
    getIconFontMap = MemberExport<GetIconFontMapOperation>(
        m_library, "_ZNK17CQuorvelExtension14GetIconFontMapERK7CStringR12CStringArray", "GetIconFontMap", path);
    getIconSVG = MemberExport<GetIconSVGOperation>(m_library, "_ZNK17CQuorvelExtension10GetIconSVGERK7CString",
                                                   "GetIconSVG", path);
    getCopyList = MemberExport<GetCopyListOperation>(
        m_library, "_ZN17CQuorvelExtension11GetCopyListEPKDsR12CStringArrayS3_", "GetCopyList", path);
    getCopyFailures = MemberExport<GetCopyFailuresOperation>(
        m_library, "_ZNK17CQuorvelExtension15GetCopyFailuresER12CStringArrayS1_R10CUIntArray", "GetCopyFailures", path);
    getIconMapRefusal = MemberExport<GetIconMapRefusalOperation>(
        m_library, "_ZNK17CQuorvelExtension17GetIconMapRefusalERK7CStringRS0_S3_", "GetIconMapRefusal", path);
}

ExtensionObject::ExtensionObject(ExtensionLibrary& library) : m_library(library), m_object(library.createObject())
{
    if (!m_object)
        throw HostError(HostError::kFileError, "the extension could not create an object");
}

ExtensionObject::~ExtensionObject()
{
    m_library.deleteObject(m_object);
}

void ExtensionObject::Load(Bytes bytes, const std::string& documentName)
{
    CMemFile file(std::move(bytes));
    ReadWholeObject(file, documentName, [this](CArchive& archive) { m_object->Serialize(archive); });
}

Bytes ExtensionObject::Store()
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    m_object->Serialize(archive);
    return file.Detach();
}

// The old object goes first, so the two are never in memory together. Pointers taken from
// operator-> before this call are dead afterwards, and what was set on the old object has to be
// handed over again.
void ExtensionObject::Renew()
{
    m_library.deleteObject(m_object);
    m_object = m_library.createObject();
    if (!m_object)
        throw HostError(HostError::kFileError, "the extension could not create an object");
}
