/*
 * Lets the user type or browse for the four texts of one track. Values set in the members before
 * DoModal appear in the boxes, and after IDOK the members hold the edited texts. DoDataExchange
 * carries them both ways, and both browse buttons go through Browse.
 */
#include "ui/track_editor.h"

#include "platform/kit/accessibility.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/data_exchange.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"

namespace {

constexpr char16_t kAudioFilter[] = u"Audio Files (*.mp3, *.m4a)|*.mp3;*.m4a|All Files (*.*)|*.*||";
constexpr char16_t kImageFilter[] =
    u"Images (*.jpg, *.gif, *.png, *.webp)|*.jpg;*.gif;*.png;*.webp|All Files (*.*)|*.*||";

}  // namespace

BEGIN_MESSAGE_MAP(CTrackDialog, CDialog)
    ON_BN_CLICKED(IDC_BROWSE_TRACK_FILE, OnBrowseFile)
    ON_BN_CLICKED(IDC_BROWSE_TRACK_IMAGE, OnBrowseImage)
END_MESSAGE_MAP()

CTrackDialog::CTrackDialog(CWnd* parent) : CDialog(IDD_TRACK_EDITOR, parent) {}

void CTrackDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TRACK_FILE, m_fileName);
    DDX_Text(dx, IDC_TRACK_TITLE, m_title);
    DDX_Text(dx, IDC_TRACK_ARTIST, m_artist);
    DDX_Text(dx, IDC_TRACK_IMAGE, m_image);
}

BOOL CTrackDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // The caption is a lone apostrophe; a screen reader says what the window is.
    SetAccessibleName(m_hWnd, u"Track");
    return result;
}

void CTrackDialog::OnBrowseFile()
{
    Browse(kAudioFilter, m_fileName);
}

void CTrackDialog::OnBrowseImage()
{
    Browse(kImageFilter, m_image);
}

void CTrackDialog::Browse(const char16_t* filter, CString& field)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_NOVALIDATE, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // This exchange saves the typed text into all four members, so it must come before the
    // assignment, which it would otherwise overwrite. Without it, the second exchange would put
    // old text back over typing not yet saved.
    UpdateData(TRUE);
    field = dialog.GetPathName();
    UpdateData(FALSE);
}
