/*
 * Keeps one process-wide list of class records, which AFX_CLASSINIT objects fill while static
 * objects are constructed and empty as they are destroyed. Lookup by name searches that list,
 * while the kind tests need no list and follow the base pointers from record to record.
 */
#include "platform/kit/runtime_class.h"

#include <cstring>
#include <vector>

#include "platform/base/code_page.h"

namespace {

std::vector<const CRuntimeClass*>& Registered()
{
    // A local static is built on first use, so registration works whatever order the source files'
    // static objects are initialised in.
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

}  // namespace

// Written out by hand because the macro needs a base class; the null base ends the walk in
// IsDerivedFrom.
const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* newClass)
    : m_class(newClass)
{
    Registered().push_back(newClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT() { std::erase(Registered(), m_class); }

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Records are compared by address, starting with the class itself, so a class counts as
    // derived from itself; a null base gives false.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    // Case matters, and of two classes with the same name the one registered first is found.
    for (const CRuntimeClass* c : Registered())
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return c;
    return nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(const char16_t* className)
{
    return className ? FromName(ToUtf8(className).c_str()) : nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(const char16_t* className)
{
    const CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}
