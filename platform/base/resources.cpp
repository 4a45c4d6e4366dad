/*
 * Keeps a static table from module handle to that module's resource descriptors. An HRSRC points
 * into the table, so it is valid only until its module is registered again or unregistered. The
 * resource bytes are referred to, not copied.
 */
#include "platform/base/resources.h"

#include <map>


namespace {

std::map<HMODULE, std::vector<EmbeddedResource>>& Registry()
{
    static std::map<HMODULE, std::vector<EmbeddedResource>> registry;
    return registry;
}

}  // namespace

bool ResourceId::Matches(const ResourceId& other) const
{
    // A negative number marks a text, so a number never matches a text.
    if (m_number >= 0 || other.m_number >= 0)
        return m_number == other.m_number;
    return m_text.CompareNoCase(other.m_text) == 0;
}

void RegisterResources(HMODULE module, std::vector<EmbeddedResource> resources)
{
    // Replaces the module's earlier list rather than adding to it.
    Registry()[module] = std::move(resources);
}

void UnregisterResources(HMODULE module)
{
    Registry().erase(module);
}

HRSRC FindResource(HMODULE module, const ResourceId& name, const ResourceId& type)
{
    for (const auto& [owner, resources] : Registry()) {
        if (module && owner != module)
            continue;
        for (const auto& resource : resources)
            if (resource.type.Matches(type) && resource.name.Matches(name))
                return &resource;
    }
    return nullptr;
}

std::size_t SizeofResource(HMODULE, HRSRC resource)
{
    return resource ? resource->size : 0;
}

const std::uint8_t* LoadResource(HMODULE, HRSRC resource)
{
    return resource ? resource->data : nullptr;
}
