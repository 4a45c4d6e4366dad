#include "ui/settings_page.h"

#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "ui/help_document.h"

IMPLEMENT_DYNCREATE(CSettingsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSettingsPage, CPropertyPage)
END_MESSAGE_MAP()

CSettingsPage::CSettingsPage() : CPropertyPage(IDD_SETTINGS_PAGE) {}

CSettingsPage::~CSettingsPage() = default;

BOOL CSettingsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (reinterpret_cast<const NMHDR*>(lParam)->code == PSN_HELP)
        OpenHelpDocument();
    return CPropertyPage::OnNotify(wParam, lParam, result);
}
