// CQuorvelExtension: one Marvane object on a page. The host talks to it only through the
// virtual operations below, whose order is binding: the host calls them by slot.
#pragma once

#include "platform/archive.h"
#include "platform/cstring.h"
#include "platform/string_array.h"
#include "platform/string_map.h"
#include "platform/win_types.h"

class AFX_EXT_CLASS CQuorvelExtension {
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
    // Loading throws CArchiveException(endOfFile) on a short archive; the items read before
    // that point keep their new values, the rest their old ones.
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

    // Settings and breakpoints.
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
    // write, with why for each, and the local files that do not exist.
    void GetCopyFailures(CStringArray& unwritten, CStringArray& reasons, CStringArray& missing) const;

    // Icon fonts.
    // The font file of an icon font in the library, or empty. A name holding a path
    // separator, or "." or "..", finds nothing: a document cannot reach outside the library.
    CString GetIconFontFileName(const CString& fontName) const;
    CString GetFontAwesomeFileName() const;
    CString GetFamilyName(const CString& fontName) const;
    // Appends the icon map of the font: name|code entries.
    void GetIconFontMap(const CString& fontName, CStringArray& map) const;
    // When the font's map file is there but not read: `file` names it and `reason` says why (it
    // is a folder, no regular file, larger than the largest map, or cannot be opened); the map
    // then falls back as if there were none. Both empty otherwise. Hosts find it by name.
    void GetIconMapRefusal(const CString& fontName, CString& file, CString& reason) const;
    // One character, or empty when the map has no such icon (names compared without case).
    CString GetIconFontGlyph(const CString& fontName, const CString& iconName);
    // The glyph text the design view and the icon lists draw for an icon of the font: the
    // built-in tables of the two known fonts, else GetIconFontGlyph.
    CString GetIconDrawnGlyph(const CString& fontName, const CString& iconName);
    // The glyph text GetIconSVG draws for an icon of m_iconFont (names compared with case).
    CString GetIconSVGGlyph(const CString& iconName) const;
    // SVG path data of the icon in a 1024 x 1024 box, or empty.
    CString GetIconSVG(const CString& iconName) const;

    // The persistent settings, in archive order.
    int m_id = 0;
    CString m_fontName;
    int m_fontSize = 0;
    COLORREF m_iconColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_backgroundColor = 0;
    int m_backgroundAlpha = 0;
    COLORREF m_borderColor = 0;
    int m_borderWidth = 0;
    int m_opacity = 0;
    int m_paddingH = 0;
    int m_paddingV = 0;
    int m_iconSize = 0;
    int m_reserved = 0;
    int m_angleX = 0;
    int m_angleY = 0;
    int m_angleZ = 0;
    int m_perspective = 0;
    CString m_scale;
    int m_easing = 0;
    int m_duration = 0;
    CString m_iconFont;
    CString m_playIcon;
    CString m_pauseIcon;
    CString m_prevIcon;
    CString m_nextIcon;
    int m_controlsOffset = 0;
    COLORREF m_shadowColor = 0;
    int m_shadowOffsetX = 0;
    int m_shadowOffsetY = 0;
    int m_shadowBlur = 0;
    int m_shadowAlpha = 0;
    CStringArray m_tracks;
    int m_displayMode = 0;
    CMapStringToString m_breakpointData;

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
    CStringArray m_missingFiles;
};
