/*
 * Runs modal dialogs built from templates held as resources. DoModal creates the window and its
 * controls, lets them initialise and waits in the modal loop until EndDialog gives a result.
 * WM_INITDIALOG leads to OnInitDialog, which fills the combo boxes and loads the members; OnOK
 * saves them back. The controls are gone once DoModal returns, so the members are what carries
 * values in and out.
 */
#include "platform/kit/dialog.h"

#include <QWidget>

#include "platform/kit/combo_box.h"
#include "platform/kit/data_exchange.h"
#include "platform/base/dialog_template.h"
#include "platform/kit/dialog_window.h"
#include "platform/kit/edit.h"
#include "platform/base/resources.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

const DialogTemplate* FindDialogTemplate(int id)
{
    const HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(id), RT_DIALOG);
    // The resource's bytes are used in place as a DialogTemplate, so any other size is refused
    // before the cast.
    if (!resource || SizeofResource(nullptr, resource) != sizeof(DialogTemplate))
        return nullptr;
    return reinterpret_cast<const DialogTemplate*>(LoadResource(nullptr, resource));
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

int CDialog::DoModal()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(int(m_nIDTemplate));
    // An object that already has a window cannot be run a second time; that and an unknown
    // template return -1.
    if (!dialogTemplate || m_hWnd)
        return -1;
    WindowCreation creation;
    creation.className = u"#32770";
    creation.text = dialogTemplate->caption;
    creation.style = dialogTemplate->style & ~(WS_CHILD | WS_VISIBLE);
    creation.parent = OwnerWindow(m_pParentWnd);
    auto* window = new DialogWindow(creation, dialogTemplate->pointSize, dialogTemplate->face);
    window->resize(window->ToPixels(0, 0, dialogTemplate->cx, dialogTemplate->cy).size());
    window->setFixedSize(window->size());
    // Attached before the controls are made and initialised, so that m_hWnd is set when
    // OnInitDialog looks them up.
    Attach(window->Handle());
    window->CreateControls(*dialogTemplate);
    m_nModalResult = -1;
    window->Initialize();
    const int result = window->RunModal();
    DestroyTree(window);
    delete window;
    ReleaseDestroyedWindows();
    // The loop's result is kept in a local and stored last, so an EndDialog called during the
    // teardown cannot change what is returned.
    return m_nModalResult = result;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    if (auto* window = dynamic_cast<DialogWindow*>(NativeWindow::Of(m_hWnd)))
        window->EndModal(result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    // The order matters: the initial strings must be in the combo boxes before UpdateData selects
    // among them.
    if (!ExecuteDlgInit() || !UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    // When validation fails the dialog stays open for the user to correct the entry.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::ExecuteDlgInit()
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(int(m_nIDTemplate));
    if (!dialogTemplate)
        return FALSE;
    // Strings are added in the template's order; each entry's id must be that of a combo box,
    // since CB_ADDSTRING is what is sent.
    for (const DialogInitialString& entry : dialogTemplate->initialStrings)
        ::SendMessage(::GetDlgItem(m_hWnd, entry.id), CB_ADDSTRING, 0, LPARAM(entry.text));
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}
