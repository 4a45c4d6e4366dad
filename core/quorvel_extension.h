// CQuorvelExtension: one Marvane object on a page: its settings (ExtensionSettings, whose
// fields it has) and the run-time state the host hands in. The host talks to it only through
// the virtual operations below, whose order is binding: the host calls them by slot.
//
// Each operation hands the call to the stage that does the work (extension/extension_object.cpp);
// the publishing operations are the publishing stage's own (output/publishing.cpp).
#pragma once

#include "core/extension_settings.h"
#include "platform/base/archive.h"
#include "platform/base/cstring.h"
#include "platform/base/string_array.h"
#include "platform/base/string_map.h"
#include "platform/base/uint_array.h"
#include "platform/base/win_types.h"

class AFX_EXT_CLASS CQuorvelExtension : public ExtensionSettings {
public:
    CQuorvelExtension();
    CQuorvelExtension(const CQuorvelExtension&) = delete;
    CQuorvelExtension& operator=(const CQuorvelExtension&) = delete;

    // Slots 0 to 40.
    virtual ~CQuorvelExtension();
    virtual int GetVersion();
    virtual void Draw(HDC hdc, const RECT* rect);
    virtual void Properties(HWND parent);
    virtual CString GetHtml(const char16_t* hostArgument);
    virtual CString GetHeaderHtml();
    virtual int CopyFiles(const char16_t* folder, const char16_t* unused);
    virtual void Move(const RECT* rect);
    // Stores or loads the settings (ExtensionSettings::Serialize).
    virtual void Serialize(CArchive& archive);
    virtual int UseDIV();
    virtual void GetMinimumSize(int& width, int& height);
    virtual CString GetBkColor();
    virtual CString GetBkImage();
    virtual CString GetUniqueName();
    virtual void SetUniqueName(const char16_t* name);
    virtual void SetStyleSheet(const char16_t* styleSheet);
    virtual void SetID(int id);
    virtual int IncludePngFix();
    virtual int GetURLCount();
    virtual CString GetURL(int index);
    virtual void SetURL(int index, const char16_t* url);
    virtual CString GetStartofPageHTML();
    virtual int GetAssetCount();
    // Outside the playlist: empty text, and no change.
    virtual CString GetAssetFileName(int index);
    virtual void SetAssetFileName(int index, const char16_t* name);
    virtual CString GetDocumentReadyScript();
    virtual void IncludeResource(CStringArray& resources);
    virtual CString GetTheme();
    virtual void SetPublishFolders(CStringArray& folders);
    virtual void SetSiteStructure(const char16_t* structure);
    virtual void SetRootFolder(const char16_t* folder);
    virtual void SetSharedFolder(const char16_t* folder);
    virtual CString GetBeginOfBodyHTML();
    virtual CString GetEndOfBodyHTML();
    virtual CString GetCSS();
    virtual void IncludeFonts(CStringArray& fonts);
    virtual int GetDisplayMode();
    virtual void LoadBreakpointData(int breakpoint, int unused);
    virtual CString GetBreakPointCSS(int, int, int, int);
    virtual void SetFontLibraryFolder(const char16_t* libraryFolder, const char16_t* fontAwesomeFolder);
    virtual CString GetFontLibrary();

    // Settings and breakpoints: SetDefaults gives the settings their defaults and stores the
    // four per-breakpoint values under the current breakpoint, as StoreBreakpointData does.
    void SetDefaults();
    void StoreBreakpointData();

    // Page output.
    CString GetEasing() const;
    CString GetSharedFolder() const;
    CString GetPublishRoot(const char16_t* folder) const;
    // Lower-cases the stored folder entries as it walks them, as the lookup always has.
    CString GetPublishSubFolder(const char16_t* path);
    CString PrepareImagesFolder(const char16_t* root, const char16_t* path);
    // How the page names a track's file (its audio or image field): a web address as typed,
    // but for each '"', which becomes %22; a local file where CopyFiles puts it (the shared
    // folder, the sub-folder, the file's name), the sub-folder's and the name's characters that
    // cannot stand in a URL path as they are percent-encoded (space, ", #, %, ?, ', (, ), <, >,
    // &, : and every byte of UTF-8 beyond ASCII among them), so that it names the very file
    // copied.
    CString GetFileReference(const CString& value);
    // The playlist's local files in the order CopyFiles copies them: each entry's audio file,
    // then its image, each file once; empty fields and web addresses are left out.
    CStringArray GetLocalFiles() const;

    // Publishing, for hosts that ask; the host finds these by name, like GetIconFontMap.
    // CopyFiles returns 1 whatever happens, as hosts expect; these say what it will write and
    // what it could not.
    // Appends what CopyFiles(folder) writes, without writing or creating anything: a source and
    // a destination for each local file, then the runtime script with an empty source.
    void GetCopyList(const char16_t* folder, CStringArray& sources, CStringArray& destinations);
    // Replaces the lists with what the last CopyFiles could not do: the files it could not
    // write, with why for each, and the local files that do not exist, as their positions in
    // the copy list of the same playlist (a large one may miss thousands).
    void GetCopyFailures(CStringArray& unwritten, CStringArray& reasons, CUIntArray& missing) const;

    // Icon fonts of the font library (m_fontLibraryFolder, m_fontAwesomeFolder), as
    // icons/icon_font_location.h, icon_map.h and icon_svg.h describe them; the glyphs found go
    // into m_glyphCache. The SVG operations draw m_iconFont.
    CString GetIconFontFileName(const CString& fontName) const;
    CString GetFontAwesomeFileName() const;
    CString GetFamilyName(const CString& fontName) const;
    void GetIconFontMap(const CString& fontName, CStringArray& map) const;
    // Hosts find it by name.
    void GetIconMapRefusal(const CString& fontName, CString& file, CString& reason) const;
    CString GetIconFontGlyph(const CString& fontName, const CString& iconName);
    CString GetIconDrawnGlyph(const CString& fontName, const CString& iconName);
    CString GetIconSVGGlyph(const CString& iconName) const;
    CString GetIconSVG(const CString& iconName) const;

    // Run-time state from the host, never stored.
    RECT m_rect = {0, 0, 0, 0};
    CStringArray m_publishFolders;
    CString m_rootFolder;
    CString m_sharedFolder;
    CString m_fontLibraryFolder;
    CString m_fontAwesomeFolder;
    int m_breakpoint = -1;
    CMapStringToString m_glyphCache;
    CStringArray m_unwrittenFiles;
    CStringArray m_unwrittenReasons;
    CUIntArray m_missingFiles; // positions in the copy list
};
