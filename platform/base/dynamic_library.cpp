/*
 * Wraps the dlopen family, holding at most one library handle and keeping the text of the last
 * failure.
 */
#include "platform/base/dynamic_library.h"

#include <dlfcn.h>

#include "platform/base/code_page.h"
#include "platform/base/file_system.h"

DynamicLibrary::~DynamicLibrary()
{
    Close();
}

bool DynamicLibrary::Open(const char16_t* path)
{
    Close();
    // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
    // keeps the library's symbols from resolving those of libraries loaded later.
    m_handle = ::dlopen(NativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_error = FromUtf8(::dlerror());
    return m_handle != nullptr;
}

void DynamicLibrary::Close()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
}

void* DynamicLibrary::GetProcAddress(const char* name)
{
    if (!m_handle)
        return nullptr;
    ::dlerror();
    void* address = ::dlsym(m_handle, name);
    if (!address)
        if (const char* reason = ::dlerror())
            m_error = FromUtf8(reason);
    return address;
}
