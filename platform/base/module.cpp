/*
 * Gives Windows-style module calls on top of the dynamic loader. A module's handle is the base
 * address dladdr reports for it, so handles can be compared and passed back to dladdr. Calls that
 * take a name or a loader handle start from a fresh LoadedModules snapshot, pick an entry with
 * Find, and turn it into a counted loader handle through LoaderHandle when they need one. Each
 * such handle has to be closed again, or the module stays loaded. The folder set by
 * SetDllDirectoryW is static state that later LoadLibraryW calls read.
 */
#include "platform/base/module.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/file_system.h"

// Left empty, since an HMODULE is only a load address under another type; there is no record
// behind it to read.
struct ModuleRecord {};

namespace {

// dladdr's base address identifies the module; the handle is that address.
HMODULE HandleOf(void* base)
{
    return static_cast<HMODULE>(base);
}

struct LoadedModule {
    HMODULE handle;
    std::string path;  // as the loader has it; empty for the program
};

// The modules in the process, the program first, each under the same handle as
// ModuleFromAddress gives for an address inside it.
std::vector<LoadedModule> LoadedModules()
{
    std::vector<LoadedModule> modules;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            // One address inside the module is enough for dladdr, so the first PT_LOAD segment
            // gives the module's single entry and the loop stops there.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_LOAD)
                    continue;
                Dl_info where;
                // p_vaddr is relative to where the module was loaded, so dlpi_addr is added to get
                // an address in memory.
                const auto* segment = reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                if (::dladdr(segment, &where) && where.dli_fbase)
                    static_cast<std::vector<LoadedModule>*>(data)->push_back(
                        {HandleOf(where.dli_fbase), info->dlpi_name ? info->dlpi_name : ""});
                break;
            }
            return 0;
        },
        &modules);
    return modules;
}

std::string RealPath(const std::string& path)
{
    // An empty path is how the loader lists the program, so it resolves to the running executable.
    // With a null buffer realpath allocates the result, which is why it is freed below. A path
    // that can't be resolved comes back as given.
    char* resolved = ::realpath(path.empty() ? "/proc/self/exe" : path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::string BaseName(const std::string& path)
{
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "/opt/a/b.so" gives
    // "/opt/a/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool HasFolder(const char16_t* name)
{
    for (const char16_t* ch = name; *ch; ++ch)
        if (IsPathSeparator(*ch))
            return true;
    return false;
}

// The file a name without a folder stands for.
std::string PlatformModuleName(const char16_t* name)
{
    CString file(name);
    file.MakeLower();
    const int length = file.GetLength();
    // "UxTheme" and "UxTheme.dll" both become "uxtheme.so", while "foo.so.1" already has a dot and
    // keeps its ending. The length test leaves a bare ".dll" alone.
    if (length > 4 && file.Mid(length - 4) == u".dll")
        file = file.Left(length - 4) + u".so";
    else if (file.Find(u'.') < 0)
        file += u".so";
    return ToUtf8(file.view());
}

std::string& DllDirectory()
{
    static std::string folder;
    return folder;
}

// Paths are compared with links resolved on both sides, so two routes to one file match, and the
// program can be found by its path. A name without a folder is compared with file names only and
// skips the program, whose path is empty. The result points into `modules` and is valid only as
// long as that vector.
const LoadedModule* Find(const std::vector<LoadedModule>& modules, const char16_t* name)
{
    const bool path = HasFolder(name);
    const std::string wanted = path ? RealPath(NativePath(name)) : PlatformModuleName(name);
    for (const LoadedModule& module : modules)
        if (path ? RealPath(module.path) == wanted : !module.path.empty() && BaseName(module.path) == wanted)
            return &module;
    return nullptr;
}

const LoadedModule* Find(const std::vector<LoadedModule>& modules, HMODULE handle)
{
    for (const LoadedModule& module : modules)
        if (module.handle == handle)
            return &module;
    return nullptr;
}

// The loader's handle of a loaded module, with a reference of its own to give back with
// dlclose; null when the loader does not know it by that path.
void* LoaderHandle(const LoadedModule& module)
{
    // RTLD_NOLOAD keeps this from loading anything: it only finds what is already there, though it
    // still adds a reference. A null path asks for the program itself.
    return ::dlopen(module.path.empty() ? nullptr : module.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
}

HMODULE HandleOfLoaded(void* loaderHandle)
{
    link_map* map = nullptr;
    Dl_info where;
    // l_ld points to the module's dynamic section, which lies inside the module, so dladdr turns
    // it into the same base address that LoadedModules records.
    if (::dlinfo(loaderHandle, RTLD_DI_LINKMAP, &map) != 0 || !map || !::dladdr(map->l_ld, &where))
        return nullptr;
    return HandleOf(where.dli_fbase);
}

}  // namespace

HMODULE ModuleFromAddress(const void* address)
{
    Dl_info info;
    if (!address || ::dladdr(address, &info) == 0)
        return nullptr;
    return HandleOf(info.dli_fbase);
}

CString GetModuleFileName(HMODULE module)
{
    Dl_info info;
    // The handle is itself an address inside the module, so dladdr accepts it directly.
    if (!module || ::dladdr(module, &info) == 0 || !info.dli_fname)
        return CString();
    return FromUtf8(RealPath(info.dli_fname));
}

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    state.module = module;
    state.initialized = module != nullptr;
    return state.initialized;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state)
{
    // The reset below clears `initialized`, so a second call unregisters nothing.
    if (state.initialized)
        UnregisterResources(state.module);
    state = AFX_EXTENSION_MODULE();
}

HMODULE GetModuleHandleW(const char16_t* name)
{
    const std::vector<LoadedModule> modules = LoadedModules();
    // Relies on LoadedModules listing the program first.
    if (!name)
        return modules.empty() ? nullptr : modules.front().handle;
    const LoadedModule* found = Find(modules, name);
    return found ? found->handle : nullptr;
}

HMODULE LoadLibraryW(const char16_t* name)
{
    if (!name || !*name)
        return nullptr;
    std::vector<std::string> candidates;
    const std::vector<LoadedModule> modules = LoadedModules();
    if (HasFolder(name)) {
        candidates.push_back(NativePath(name));
    } else if (const LoadedModule* loaded = Find(modules, name)) {
        // Opening the path the loader already knows adds a reference to that module, even if it
        // was loaded from a folder not searched below.
        candidates.push_back(loaded->path);
    } else {
        // The return address has to be read in this function itself: in a helper it would point
        // back into this module, and the search would start beside the wrong file.
        const std::string file = PlatformModuleName(name);
        // Beside the module that asks; GetModuleFileName resolves links, so the folder is where
        // its file really is.
        const HMODULE caller = ModuleFromAddress(__builtin_return_address(0));
        candidates.push_back(FolderOf(ToUtf8(GetModuleFileName(caller).view())) + file);
        if (!DllDirectory().empty())
            candidates.push_back(DllDirectory() + file);
    }
    // Candidates are tried in order and the first that loads wins. RTLD_LOCAL keeps its symbols
    // from resolving references in libraries loaded later.
    for (const std::string& path : candidates)
        if (void* loaded = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            // If no handle can be worked out, the reference just taken is given back and the next
            // candidate is tried.
            if (const HMODULE module = HandleOfLoaded(loaded))
                return module;
            ::dlclose(loaded);
        }
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    const std::vector<LoadedModule> modules = LoadedModules();
    const LoadedModule* found = name ? Find(modules, module) : nullptr;
    void* loader = found ? LoaderHandle(*found) : nullptr;
    if (!loader)
        return nullptr;
    // The reference from LoaderHandle is needed only for the lookup; the address stays valid while
    // the module's other references keep it loaded.
    void* address = ::dlsym(loader, name);
    ::dlclose(loader);
    // The loader would also answer with the exports of the libraries the module uses.
    Dl_info where;
    // An address whose base differs from `module` belongs to a dependency and is refused.
    if (!address || !::dladdr(address, &where) || HandleOf(where.dli_fbase) != module)
        return nullptr;
    return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module)
{
    const std::vector<LoadedModule> modules = LoadedModules();
    const LoadedModule* found = Find(modules, module);
    // The program is ruled out both by its empty path and by its place at the front.
    if (!found || found->path.empty() || found == &modules.front())
        return FALSE;
    void* loader = LoaderHandle(*found);
    if (!loader)
        return FALSE;
    ::dlclose(loader);
    // LoaderHandle added a reference of its own, which the first dlclose returned; this second one
    // gives back the caller's.
    return ::dlclose(loader) == 0;
}

BOOL SetDllDirectoryW(const char16_t* folder)
{
    std::string native = folder ? NativePath(folder) : std::string();
    // LoadLibraryW appends the file name directly, so "plugins\x" is stored as "plugins/x/". Null
    // or an empty name leaves the folder empty, which turns the second search off.
    if (!native.empty() && native.back() != '/')
        native += '/';
    DllDirectory() = native;
    return TRUE;
}
