// Libraries found by name: the platform's own module names, where they are looked for, the
// loader's references, and exports that belong to the module asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/module.h"
#include "tests/support/test_support.h"

namespace {

// The visual-styles library the build puts beside the extension.
const char16_t kName[] = u"UxTheme.dll";

CString BuildFolderText() { return Text(BuildFolder().string() + "/"); }

class ModuleTest : public ::testing::Test {
protected:
    void TearDown() override { SetDllDirectoryW(nullptr); }
};

TEST_F(ModuleTest, ANameWithoutAFolderIsLookedForBesideThisModuleThenInTheSetFolder)
{
    // Tests run beside no such module.
    EXPECT_EQ(LoadLibraryW(kName), nullptr);
    EXPECT_EQ(GetModuleHandleW(kName), nullptr);

    ASSERT_TRUE(SetDllDirectoryW(BuildFolderText()));
    const HMODULE module = LoadLibraryW(kName);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Utf8(GetModuleFileName(module)), std::filesystem::canonical(BuildFolder() / "uxtheme.so").string());
    for (const char16_t* name : { u"UxTheme.dll", u"uxtheme.DLL", u"uxtheme.so", u"UXTHEME" })
        EXPECT_EQ(GetModuleHandleW(name), module) << Utf8(name);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleW(kName), nullptr);
}

TEST_F(ModuleTest, EachLoadIsAReferenceThatFreeingGivesBack)
{
    const CString path = BuildFolderText() + u"uxtheme.so";
    const HMODULE first = LoadLibraryW(path);
    ASSERT_NE(first, nullptr);
    // Loaded by path, the name finds it wherever it lies.
    EXPECT_EQ(LoadLibraryW(kName), first);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandleW(kName), first);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandleW(kName), nullptr);
    EXPECT_FALSE(FreeLibrary(first));
}

TEST_F(ModuleTest, ExportsAreTheModulesOwn)
{
    const HMODULE module = LoadLibraryW(BuildFolderText() + u"uxtheme.so");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "OpenThemeData"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    // Found through the module's own libraries, not in it.
    EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr);
    // Hidden by its export list.
    EXPECT_EQ(GetProcAddress(module, "_Z14GetSystemMetricsi"), nullptr);
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetProcAddress(module, "OpenThemeData"), nullptr);
}

TEST_F(ModuleTest, TheProgramIsFoundButNeverFreed)
{
    const HMODULE program = GetModuleHandleW(nullptr);
    EXPECT_EQ(program, ModuleFromAddress(reinterpret_cast<const void*>(&BuildFolderText)));
    EXPECT_FALSE(FreeLibrary(program));
    // Nor is a library the program was linked with.
    const HMODULE libc = ModuleFromAddress(reinterpret_cast<const void*>(&::free));
    ASSERT_NE(libc, nullptr);
    EXPECT_FALSE(FreeLibrary(libc));
    EXPECT_EQ(ModuleFromAddress(reinterpret_cast<const void*>(&::free)), libc);
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(LoadLibraryW(u""), nullptr);
    EXPECT_EQ(LoadLibraryW(BuildFolderText() + u"no-such-module.so"), nullptr);
}

} // namespace
