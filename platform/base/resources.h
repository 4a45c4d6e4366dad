// Embedded resources of a module, found by type and name as on the original platform:
// a name or type is either a number (MAKEINTRESOURCE) or a text matched without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/cstring.h"

struct ModuleRecord;
using HMODULE = ModuleRecord*;
using HINSTANCE = HMODULE;

class ResourceId {
public:
    ResourceId(int number) : m_number(number) {}
    ResourceId(const char16_t* text) : m_text(text ? text : u"") {}
    bool Matches(const ResourceId& other) const;

private:
    int m_number = -1;
    CString m_text;
};

inline ResourceId MAKEINTRESOURCE(int number) { return ResourceId(number); }
constexpr int RT_BITMAP = 2;
constexpr int RT_DIALOG = 5;

struct EmbeddedResource {
    ResourceId type;
    ResourceId name;
    const std::uint8_t* data;
    std::size_t size;
};

using HRSRC = const EmbeddedResource*;

// Makes the resources known for lookups in `module`; they must outlive the registration.
void RegisterResources(HMODULE module, std::vector<EmbeddedResource> resources);
void UnregisterResources(HMODULE module);

// Null when the module has no such resource; a null module searches every registered one.
HRSRC FindResource(HMODULE module, const ResourceId& name, const ResourceId& type);
std::size_t SizeofResource(HMODULE module, HRSRC resource);
const std::uint8_t* LoadResource(HMODULE module, HRSRC resource);
