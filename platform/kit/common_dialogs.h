// The system's open-file and colour dialogs, as the class library wraps them. Both are Qt's
// own dialogs (never the desktop's native ones), so that they work on every Qt platform and
// tests can drive them (modal_hook.h).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/dialog_template.h"
#include "platform/kit/wnd.h"

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
    DWORD Flags;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD nFilterIndex;  // 1-based; 0 takes the first filter
};

// A filter in the class library's form, "Name|patterns|Name|patterns||" (patterns separated
// by ";"), offers each name with its patterns, which match file names without regard to case.
class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                CWnd* parent = nullptr);

    OPENFILENAME m_ofn;

    // IDOK once a file was chosen, else IDCANCEL. Without OFN_FILEMUSTEXIST (and with
    // OFN_NOVALIDATE) a name that does not exist may be typed and is taken as given.
    int DoModal();
    // The chosen file's full path.
    CString GetPathName() const { return m_path; }
    CString GetFileName() const;

private:
    BOOL m_open;
    CString m_defaultExtension;
    CString m_fileName;
    CString m_filter;
    CString m_initialDir;
    CString m_title;
    CWnd* m_parent;
    CString m_path;
};

// The dialog that chooses a folder, as the class library's CFolderPickerDialog offers it.
class CFolderPickerDialog {
public:
    // Opens in `folder` when given.
    explicit CFolderPickerDialog(LPCWSTR folder = nullptr, DWORD flags = 0, CWnd* parent = nullptr);

    // IDOK once a folder was chosen, else IDCANCEL.
    int DoModal();
    // The chosen folder's full path, without a separator at its end.
    CString GetFolderPath() const { return m_path; }
    CString GetPathName() const { return m_path; }

private:
    CString m_folder;
    CWnd* m_parent;
    CString m_path;
};

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
};

class CColorDialog {
public:
    // The initial colour is preselected.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    CHOOSECOLOR m_cc;

    int DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

private:
    CWnd* m_parent;
};
