// Property sheets and pages with the class library's flow.
//
// A CPropertySheet shows its pages as tabs above the current page, and OK, Cancel, Apply
// (unless PSH_NOAPPLYNOW) and Help (with PSH_HASHELP; enabled on pages with PSP_HASHELP) in a
// row below. DoModal creates the start page; a page is created - its template's controls built
// and OnInitDialog run - the first time it is shown, so a page never shown keeps its members
// exactly as they were given.
//
// The sheet talks to its pages with WM_NOTIFY (a PSHNOTIFY from the sheet), which
// CPropertyPage::OnNotify turns into its virtual handlers:
// - PSN_SETACTIVE when a page is shown: OnSetActive, which reloads the controls
//   (UpdateData(FALSE)) every time but the first;
// - PSN_KILLACTIVE when the current page is left (another tab, Ctrl+Tab, OK, Apply):
//   OnKillActive, which saves the controls (UpdateData(TRUE)); failing keeps the page current
//   and the sheet open;
// - PSN_APPLY to every created page after OK or Apply: OnApply, which calls OnOK;
// - PSN_QUERYCANCEL, then PSN_RESET to every created page after Cancel, Escape or the close
//   button: OnQueryCancel, OnReset (which calls OnCancel);
// - PSN_HELP to the current page for the Help button.
// A page that overrides OnNotify sees every notification first and passes it on to
// CPropertyPage::OnNotify.
//
// Keys: Ctrl+Tab and Ctrl+PageDown show the next page, Ctrl+Shift+Tab and Ctrl+PageUp the
// previous one (wrapping around), focusing its first control; Enter presses OK unless a push
// button has the focus; Escape presses Cancel. The tab bar names each page by its caption.
#pragma once

#include <vector>

#include "platform/kit/dialog.h"

constexpr UINT PSN_FIRST = 0U - 200;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;

constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

constexpr DWORD PSH_DEFAULT = 0x0000;
constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
constexpr DWORD PSH_HASHELP = 0x0200;

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_HASHELP = 0x0020;

// Messages a sheet's window answers, for a program that drives it from outside: show page
// wParam (TRUE, or FALSE when the current page refuses to be left or there is no such page);
// the current page's window.
constexpr UINT PSM_SETCURSEL = WM_USER + 101;
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;

// Control ids of the sheet's buttons.
constexpr int ID_APPLY_NOW = 0x3021;

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;  // PSN_APPLY: TRUE for OK, FALSE for Apply
};

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    UINT pszTemplate;  // the template id
    LPCWSTR pszTitle;  // the tab's text with PSP_USETITLE, else the template's caption
};

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    LPCWSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    // Leaves the sheet it was added to, so that either may go first.
    ~CPropertyPage() override;

    PROPSHEETPAGE m_psp;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // Nothing, for the page to override; runs when the sheet ends with OK.
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // Enables the sheet's Apply button.
    void SetModified(BOOL changed = TRUE);

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    CPropertyPage() : CPropertyPage(0) {}

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
    bool m_firstSetActive = true;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh;

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    int GetPageIndex(const CPropertyPage* page) const;
    // While the sheet runs: leaves the current page (which may refuse) and shows that one.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

    // IDOK or IDCANCEL; -1 when a page's template is missing.
    virtual int DoModal();
    void EndDialog(int result);

protected:
    void OnOK();
    void OnCancel();
    void OnApplyNow();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertyPage;
    friend class SheetWindow;
    LRESULT NotifyPage(CPropertyPage* page, UINT code, LPARAM lParam = 0);
    bool LeaveActivePage();
    bool ApplyPages(BOOL ending);
    void ShowPage(int index);

    CString m_caption;
    CWnd* m_parent;
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    int m_result = IDCANCEL;
    class SheetWindow* m_window = nullptr;
};
