// The Tracks page of the property sheet: the playlist as rows of a list, one a track, with
// its file name, title, artist and image in four columns (the image column hidden until the
// user drags it open), and the buttons that add, edit, remove and move tracks.
#pragma once

#include "platform/kit/list_view.h"
#include "platform/kit/property_sheet.h"
#include "platform/base/string_array.h"

class CMarvaneDlg : public CPropertyPage {
    DECLARE_DYNCREATE(CMarvaneDlg)
public:
    CMarvaneDlg();
    ~CMarvaneDlg() override;

    // The working copy of the playlist (TrackEntry texts): the rows are made from it when the
    // page opens, and it is made from the rows, in their order, when the sheet ends with OK.
    CStringArray m_playlist;
    CListCtrl m_trackList;

protected:
    // Help opens the help document.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void OnMoveUp();
    void OnMoveDown();
    // Edits the first selected row, wherever a double-click fell.
    void OnEdit();
    void OnDblclkTrackList(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        CString fields[4];  // file name, title, artist, image
    };
    Row ReadRow(int index) const;
    void InsertRow(int index, const Row& row);
    void WriteRow(int index, const Row& row);
    // The first selected row moves one place up (-1) or down (1), staying selected and taking
    // the focus; at either end nothing moves.
    void MoveSelectedRow(int step);
};
