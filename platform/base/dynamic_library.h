// A shared library loaded at run time and the addresses of its exports.
#pragma once

#include "platform/base/cstring.h"

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    // False, with the loader's reason in Error(), when the file cannot be loaded.
    bool Open(const char16_t* path);
    void Close();
    // Null, with the reason in Error(), when the library has no such export.
    void* GetProcAddress(const char* name);
    const CString& Error() const { return m_error; }

private:
    void* m_handle = nullptr;
    CString m_error;
};
