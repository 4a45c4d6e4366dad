// The track editor: one playlist entry's audio file, image, title and artist, typed or
// chosen with the file dialogs.
#pragma once

#include "platform/kit/dialog.h"

class CTrackDialog : public CDialog {
public:
    explicit CTrackDialog(CWnd* parent = nullptr);

    // Taken as typed: empty fields and a "|" pass unchecked.
    CString m_fileName;
    CString m_title;
    CString m_artist;
    CString m_image;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnBrowseFile();
    void OnBrowseImage();
    DECLARE_MESSAGE_MAP()

private:
    // The chosen file becomes `field`; what was typed in the other boxes stays.
    void Browse(const char16_t* filter, CString& field);
};
