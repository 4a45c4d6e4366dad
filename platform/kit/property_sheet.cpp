/*
 * Runs a modal property sheet: DoModal sizes a SheetWindow for the largest page, adds tabs and
 * buttons, shows the start page and runs the modal loop until EndDialog. A page's window is made
 * when the page is first shown and then hidden and shown again. The sheet talks to its pages by
 * WM_NOTIFY with PSN_ codes, and the answers decide whether a page may be left, applied or
 * cancelled. Tab clicks, shortcuts and PSM_SETCURSEL go through SetActivePage, so they obey the
 * same checks. Sheet and pages point at each other without ownership, and each clears the other's
 * pointer when it is destroyed.
 */
#include "platform/kit/property_sheet.h"

#include <algorithm>

#include <QFrame>
#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>

#include "platform/kit/button.h"
#include "platform/base/dialog_template.h"
#include "platform/kit/dialog_window.h"
#include "platform/kit/window_classes.h"
#include "platform/qt/qt_text.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_COMMAND(IDHELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// The sheet's layout, in dialog units of the pages' font.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
// The pane's frame around a page, in pixels.
constexpr int kPaneFrame = 2;

}  // namespace

// The sheet's window: the tab bar, the pane the pages lie on, and the buttons.
class SheetWindow : public DialogWindow {
public:
    SheetWindow(const WindowCreation& creation, const DialogTemplate& font, CPropertySheet* sheet)
        : DialogWindow(creation, font.pointSize, font.face), m_sheet(sheet), m_tabs(new QTabBar(this)),
          m_pane(new QFrame(this))
    {
        m_tabs->setDrawBase(false);
        m_tabs->setFocusPolicy(Qt::TabFocus);
        m_pane->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        // The page windows are siblings of the pane and not its children, so the pane must lie at
        // the bottom to stay behind them.
        m_pane->lower();
        QObject::connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
            // The signal also comes when code moves the tab; m_switching marks those changes as
            // already dealt with.
            if (m_switching || index == m_sheet->m_active)
                return;
            // The tab bar has moved by now, so when the page refuses to be left the old tab is
            // selected again.
            if (!m_sheet->SetActivePage(index))
                SelectTab(m_sheet->m_active);
        });
        const auto next = [this] { Cycle(1); };
        const auto previous = [this] { Cycle(-1); };
        for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
            QObject::connect(new QShortcut(keys, this), &QShortcut::activated, this, next);
        // Qt usually reports Shift+Tab as Backtab, so both spellings are bound.
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
              QKeySequence(Qt::CTRL | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
            QObject::connect(new QShortcut(keys, this), &QShortcut::activated, this, previous);
        // F1 anywhere in the sheet is its Help button, while that is there to press.
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] {
            // Looked up at each press, because the button exists only in a sheet built with help
            // and is enabled page by page.
            const HWND help = ::GetDlgItem(Handle(), IDHELP);
            if (help && ::IsWindowEnabled(help) && ::IsWindowVisible(help))
                ::SendMessage(help, BM_CLICK, 0, 0);
        });
    }

    // Sizes the sheet for the largest page and makes the tabs and buttons.
    void Build(QSize page, bool apply, bool help)
    {
        // Dialog units scale differently across and down, so the same 7 units give separate x and
        // y margins.
        const QRect margin = ToPixels(kMargin, kMargin, 0, 0);
        // Adding the first tab makes it current and emits currentChanged; without the flag that
        // would activate a page before the sheet is laid out.
        m_switching = true;
        for (CPropertyPage* p : m_sheet->m_pages)
            m_tabs->addTab(ToQString(Caption(p)));
        m_switching = false;
        const int tabHeight = m_tabs->sizeHint().height();
        m_tabs->setGeometry(margin.x(), margin.y(), page.width() + 2 * kPaneFrame, tabHeight);
        // With margins of 10, a tab bar 24 high and a 300 x 200 page, the page lies at (12, 36)
        // and the pane at (10, 34) with a size of 304 x 204.
        m_pageArea = QRect(margin.x() + kPaneFrame, margin.y() + tabHeight + kPaneFrame, page.width(), page.height());
        m_pane->setGeometry(m_pageArea.adjusted(-kPaneFrame, -kPaneFrame, kPaneFrame, kPaneFrame));
        const QRect button = ToPixels(0, 0, kButtonWidth, kButtonHeight);
        const int gap = ToPixels(kButtonGap, 0, 0, 0).x();
        // QRect's right and bottom are the last pixels inside, hence the + 1: a pane from x = 10
        // with width 304 ends at 313, and the sheet becomes 324 wide.
        const int width = m_pane->geometry().right() + 1 + margin.x();
        const int buttonsTop = m_pane->geometry().bottom() + 1 + margin.y();
        setFixedSize(width, buttonsTop + button.height() + margin.y());

        struct Row {
            int id;
            const char16_t* text;
            DWORD style;
            bool shown;
        };
        // Apply starts disabled, until a page calls SetModified.
        const Row rows[] = {
            {IDOK, u"OK", BS_DEFPUSHBUTTON, true},
            {IDCANCEL, u"Cancel", BS_PUSHBUTTON, true},
            {ID_APPLY_NOW, u"&Apply", BS_PUSHBUTTON | WS_DISABLED, apply},
            {IDHELP, u"Help", BS_PUSHBUTTON, help},
        };
        int right = width - margin.x();
        int count = 0;
        for (const Row& row : rows)
            count += row.shown ? 1 : 0;
        // The row is right-aligned and only shown buttons count. With the right edge at 314, three
        // buttons of 80 and gaps of 6 start at 62, 148 and 234, and the last ends at 314.
        int left = right - count * button.width() - (count - 1) * gap;
        for (const Row& row : rows) {
            if (!row.shown)
                continue;
            WindowCreation creation;
            creation.className = u"Button";
            creation.text = row.text;
            creation.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | row.style;
            creation.id = row.id;
            creation.geometry = QRect(left, buttonsTop, button.width(), button.height());
            creation.parent = this;
            CREATESTRUCT cs = {};
            if (QWidget* made = CreateWindowOfClass(creation, nullptr, &cs))
                m_buttons.push_back(made);
            left += button.width() + gap;
        }
    }

    QRect PageArea() const { return m_pageArea; }

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case PSM_SETCURSEL:
            return m_sheet->SetActivePage(int(wParam));
        case PSM_GETCURRENTPAGEHWND: {
            const CPropertyPage* page = m_sheet->GetActivePage();
            return page ? LRESULT(page->m_hWnd) : 0;
        }
        default:
            return DialogWindow::Procedure(message, wParam, lParam);
        }
    }

    // Moves the tab without running the page change, for callers that have already settled which
    // page is active.
    void SelectTab(int index)
    {
        m_switching = true;
        m_tabs->setCurrentIndex(index);
        m_switching = false;
    }

    // The focus goes round the current page's controls, the buttons and the tab bar.
    void OrderFocus()
    {
        // Pages without a window yet are passed over, so ShowPage calls this again each time it
        // makes one. Controls of hidden pages stay in the chain, as Qt skips them when the focus
        // moves.
        std::vector<QWidget*> chain = {m_tabs};
        for (CPropertyPage* page : m_sheet->m_pages)
            if (QWidget* window = page->m_hWnd ? WidgetOf(page->m_hWnd) : nullptr)
                for (QObject* child : window->children())
                    if (auto* control = qobject_cast<QWidget*>(child); control && NativeWindow::Of(control))
                        chain.push_back(control);
        chain.insert(chain.end(), m_buttons.begin(), m_buttons.end());
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            QWidget::setTabOrder(chain[i], chain[i + 1]);
    }

    // The page's own title wins only when its flag is set and the pointer is not null; otherwise
    // the template's caption is used, or an empty string when there is no template.
    static CString Caption(const CPropertyPage* page)
    {
        if ((page->m_psp.dwFlags & PSP_USETITLE) && page->m_psp.pszTitle)
            return page->m_psp.pszTitle;
        const DialogTemplate* pageTemplate = FindDialogTemplate(int(page->m_nIDTemplate));
        return pageTemplate ? CString(pageTemplate->caption) : CString();
    }

private:
    void Cycle(int step)
    {
        const int count = m_sheet->GetPageCount();
        if (count < 2)
            return;
        // Adding the count keeps the left side from going negative: with 3 pages and page 0
        // active, a step of -1 gives 2.
        const int target = (m_sheet->m_active + step + count) % count;
        // When the current page refuses to be left, the focus stays where it was.
        if (m_sheet->SetActivePage(target))
            if (QWidget* first = FirstTabStop(WidgetOf(m_sheet->m_pages[std::size_t(target)]->m_hWnd)))
                first->setFocus(Qt::TabFocusReason);
    }

    CPropertySheet* m_sheet;
    QTabBar* m_tabs;
    QFrame* m_pane;
    QRect m_pageArea;
    std::vector<QWidget*> m_buttons;
    bool m_switching = false;
};

CPropertyPage::CPropertyPage(UINT templateId, UINT) : CDialog(templateId)
{
    m_psp = {sizeof(PROPSHEETPAGE), PSP_DEFAULT, templateId, nullptr};
}

CPropertyPage::~CPropertyPage()
{
    // A sheet that was destroyed first has cleared this pointer, so only a living sheet is
    // touched.
    if (!m_sheet)
        return;
    std::erase(m_sheet->m_pages, this);
    m_sheet->m_psh.nPages = UINT(m_sheet->m_pages.size());
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation comes straight after the window's Initialize in ShowPage; only later
    // ones copy the members to the controls again. DoModal sets the flag anew for each run.
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // Copies the controls to the members. Input that fails validation gives FALSE, which keeps the
    // page active.
    return UpdateData(TRUE);
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply()
{
    // A page that overrides only OnOK therefore hears of both the OK and the Apply button.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::SetModified(BOOL changed)
{
    // All pages share the one Apply button, so the latest call decides its state.
    if (m_sheet && m_sheet->m_hWnd)
        ::EnableWindow(::GetDlgItem(m_sheet->m_hWnd, ID_APPLY_NOW), changed);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The return value only says that the code was handled; the page's answer travels in the
    // result, where 0 lets the sheet go on. That is why the BOOL answers to PSN_KILLACTIVE and
    // PSN_QUERYCANCEL are negated.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *result = !OnKillActive();
        return TRUE;
    // A refusal uses the code that stops the applying without a change of page, so the user stays
    // on the page now shown.
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        return TRUE;
    case PSN_QUERYCANCEL:
        *result = !OnQueryCancel();
        return TRUE;
    case PSN_HELP:
        *result = 0;
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage) : m_caption(caption), m_parent(parent)
{
    m_psh = {sizeof(PROPSHEETHEADER), PSH_DEFAULT, parent ? parent->m_hWnd : nullptr, m_caption, 0, selectPage};
}

CPropertySheet::~CPropertySheet()
{
    // Pages may outlive the sheet, and their destructors would otherwise reach into it.
    for (CPropertyPage* page : m_pages)
        page->m_sheet = nullptr;
}

// Pages belong in the sheet before DoModal, as Build makes the tabs from the list it finds then.
// The sheet keeps the pointer and does not delete the page.
void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page)
        return;
    page->m_sheet = this;
    m_pages.push_back(page);
    m_psh.nPages = UINT(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[std::size_t(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : int(found - m_pages.begin());
}

LRESULT CPropertySheet::NotifyPage(CPropertyPage* page, UINT code, LPARAM lParam)
{
    // A page that was never shown has no window and counts as agreeing, so OK and Apply reach only
    // the pages that have been opened.
    if (!page || !page->m_hWnd)
        return 0;
    PSHNOTIFY notify = {{m_hWnd, 0, code}, lParam};
    return ::SendMessage(page->m_hWnd, WM_NOTIFY, 0, LPARAM(&notify));
}

bool CPropertySheet::LeaveActivePage()
{
    return NotifyPage(GetActivePage(), PSN_KILLACTIVE) == 0;
}

// Expects a valid index and a current page that has already agreed to be left; SetActivePage
// checks both, and DoModal clamps its start page.
void CPropertySheet::ShowPage(int index)
{
    CPropertyPage* page = m_pages[std::size_t(index)];
    if (CPropertyPage* current = GetActivePage(); current && current->m_hWnd)
        ::ShowWindow(current->m_hWnd, SW_HIDE);
    if (!page->m_hWnd) {
        const DialogTemplate* pageTemplate = FindDialogTemplate(int(page->m_nIDTemplate));
        WindowCreation creation;
        creation.className = u"#32770";
        creation.text = pageTemplate->caption;
        // The template's own style may ask for a visible popup. The page must be a child, and stay
        // hidden until its controls exist.
        creation.style = (pageTemplate->style | WS_CHILD) & ~WS_VISIBLE;
        creation.exStyle = WS_EX_CONTROLPARENT;
        creation.parent = m_window;
        creation.geometry = m_window->PageArea();
        auto* window = new PageWindow(creation, pageTemplate->pointSize, pageTemplate->face);
        // Attached before the controls are made, so that messages sent during their creation and
        // during Initialize reach the page object.
        page->Attach(window->Handle());
        window->CreateControls(*pageTemplate);
        m_window->OrderFocus();
        window->show();
        window->Initialize();
    }
    // Set before the tab moves and before PSN_SETACTIVE, so that a handler asking for the active
    // page already gets the new one.
    m_active = index;
    ::ShowWindow(page->m_hWnd, SW_SHOW);
    m_window->SelectTab(index);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDHELP), (page->m_psp.dwFlags & PSP_HASHELP) != 0);
    // Sent last, so that what the page does to the sheet's buttons in OnSetActive is not
    // overwritten by the lines above.
    NotifyPage(page, PSN_SETACTIVE);
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!m_window || index < 0 || index >= GetPageCount())
        return FALSE;
    // Asking for the page already shown succeeds without any notification.
    if (index == m_active)
        return TRUE;
    // While DoModal has shown no page yet the index is -1, and there is nobody to ask.
    if (m_active >= 0 && !LeaveActivePage())
        return FALSE;
    ShowPage(index);
    return TRUE;
}

// Asks the pages in order and stops at the first refusal; pages before it have applied and are not
// undone. If the second of three answers PSNRET_INVALID, the first has applied, the second is
// brought to the front and the third is not asked.
bool CPropertySheet::ApplyPages(BOOL ending)
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const LRESULT answer = NotifyPage(m_pages[i], PSN_APPLY, ending);
        if (answer == PSNRET_INVALID || answer == PSNRET_INVALID_NOCHANGEPAGE) {
            if (answer == PSNRET_INVALID)
                SetActivePage(int(i));
            return false;
        }
    }
    return true;
}

int CPropertySheet::DoModal()
{
    // A sheet without pages, or one that is already running, is refused with -1.
    if (m_pages.empty() || m_window)
        return -1;
    QSize largest(0, 0);
    const DialogTemplate* first = nullptr;
    for (CPropertyPage* page : m_pages) {
        const DialogTemplate* pageTemplate = FindDialogTemplate(int(page->m_nIDTemplate));
        // Checked before any window is made, so a missing template leaves nothing to clean up.
        if (!pageTemplate)
            return -1;
        first = first ? first : pageTemplate;
        page->m_firstSetActive = true;
    }
    WindowCreation creation;
    creation.className = u"#32770";
    creation.text = m_caption;
    creation.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    creation.parent = OwnerWindow(m_parent);
    // The first page's font sets the dialog units for the whole sheet.
    m_window = new SheetWindow(creation, *first, this);
    for (CPropertyPage* page : m_pages) {
        const DialogTemplate* pageTemplate = FindDialogTemplate(int(page->m_nIDTemplate));
        // Needs the sheet's window for the conversion, hence a second loop. Width and height grow
        // separately: pages of 200 x 100 and 150 x 180 give 200 x 180.
        largest = largest.expandedTo(m_window->ToPixels(0, 0, pageTemplate->cx, pageTemplate->cy).size());
    }
    // Build and ShowPage work through the handle, so the object is attached before either runs.
    Attach(m_window->Handle());
    m_window->Build(largest, !(m_psh.dwFlags & PSH_NOAPPLYNOW), m_psh.dwFlags & PSH_HASHELP);
    m_active = -1;
    m_result = IDCANCEL;
    // A start page beyond the end falls back to the last one: 7 with three pages gives 2.
    ShowPage(std::clamp(int(m_psh.nStartPage), 0, GetPageCount() - 1));
    if (QWidget* focus = FirstTabStop(WidgetOf(GetActivePage()->m_hWnd)))
        focus->setFocus(Qt::TabFocusReason);
    const int result = m_window->RunModal();
    // The end-of-life messages go out while the window is whole and m_window is still set.
    DestroyTree(m_window);
    // The modal loop is over, so the widget can go at once. The pointer is null before the
    // destructor runs, so a late SetActivePage returns FALSE.
    delete std::exchange(m_window, nullptr);
    ReleaseDestroyedWindows();
    m_active = -1;
    return result;
}

void CPropertySheet::EndDialog(int result)
{
    m_result = result;
    if (m_window)
        m_window->EndModal(result);
}

void CPropertySheet::OnOK()
{
    // Leaving the active page first copies its controls to its members, so what the user typed
    // last is there when the pages apply.
    if (LeaveActivePage() && ApplyPages(TRUE))
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    // Only the active page can veto the cancel; after that each opened page is told to reset.
    if (NotifyPage(GetActivePage(), PSN_QUERYCANCEL) != 0)
        return;
    for (CPropertyPage* page : m_pages)
        NotifyPage(page, PSN_RESET);
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow()
{
    // If a page refuses, Apply stays enabled for another try. On success the sheet remains open on
    // the same page.
    if (LeaveActivePage() && ApplyPages(FALSE))
        ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
}

void CPropertySheet::OnHelp()
{
    NotifyPage(GetActivePage(), PSN_HELP);
}
