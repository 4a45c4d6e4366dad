// Construction and the operations whose answer is fixed.
#include "core/quorvel_extension.h"

CQuorvelExtension::CQuorvelExtension()
{
    // SetDefaults is not virtual, so this is a plain call; it fills the settings before storing
    // the four sizes under breakpoint -1.
    SetDefaults();
}

CQuorvelExtension::~CQuorvelExtension() = default;

int CQuorvelExtension::GetVersion() { return 11; }
int CQuorvelExtension::UseDIV() { return 1; }
int CQuorvelExtension::IncludePngFix() { return 0; }
// Zero tells the host there are no URLs to ask for, which is why GetURL and SetURL below do
// nothing with their index.
int CQuorvelExtension::GetURLCount() { return 0; }
CString CQuorvelExtension::GetURL(int) { return CString(); }
void CQuorvelExtension::SetURL(int, const char16_t*) {}
CString CQuorvelExtension::GetBkColor() { return CString(); }
CString CQuorvelExtension::GetBkImage() { return CString(); }
CString CQuorvelExtension::GetUniqueName() { return CString(); }
void CQuorvelExtension::SetUniqueName(const char16_t*) {}
void CQuorvelExtension::SetStyleSheet(const char16_t*) {}
CString CQuorvelExtension::GetStartofPageHTML() { return CString(); }
CString CQuorvelExtension::GetTheme() { return CString(); }
void CQuorvelExtension::SetSiteStructure(const char16_t*) {}
CString CQuorvelExtension::GetBeginOfBodyHTML() { return CString(); }
CString CQuorvelExtension::GetEndOfBodyHTML() { return CString(); }
void CQuorvelExtension::IncludeFonts(CStringArray&) {}

void CQuorvelExtension::GetMinimumSize(int& width, int& height)
{
    width = 100;
    height = 100;
}

void CQuorvelExtension::SetID(int id)
{
    // SetDefaults leaves this field alone, while loading an archive replaces it with the stored
    // id.
    m_id = id;
}

void CQuorvelExtension::Move(const RECT* rect)
{
    // Copied by value, so the host's rectangle need not outlive the call.
    if (rect)
        m_rect = *rect;
}

int CQuorvelExtension::GetDisplayMode()
{
    // Values other than 1 pass through unchanged: 0 stays 0, and 1 becomes 3.
    return m_displayMode == 1 ? 3 : m_displayMode;
}

void CQuorvelExtension::SetFontLibraryFolder(const char16_t* libraryFolder, const char16_t* fontAwesomeFolder)
{
    m_fontLibraryFolder = libraryFolder;
    m_fontAwesomeFolder = fontAwesomeFolder;
}

CString CQuorvelExtension::GetFontLibrary()
{
    return m_iconFont;
}
