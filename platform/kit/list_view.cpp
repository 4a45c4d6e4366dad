/*
 * Turns CListCtrl calls into LVM_ messages. Each method packs its arguments into a zeroed
 * structure on the stack and sends it; the list's window does the work, and its answer is the
 * result.
 */
#include "platform/kit/list_view.h"

#include <string>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(u"SysListView32", nullptr, style, rect, parent, id);
}

int CListCtrl::InsertItem(int item, LPCWSTR text)
{
    LVITEMW row = {};
    row.mask = LVIF_TEXT;
    row.iItem = item;
    // The structure's pointer is not const because reading messages write through it; inserting
    // just reads the text.
    row.pszText = const_cast<LPWSTR>(text ? text : u"");
    return InsertItem(&row);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCWSTR text)
{
    LVITEMW row = {};
    row.iSubItem = subItem;
    row.pszText = const_cast<LPWSTR>(text ? text : u"");
    return BOOL(SendMessage(LVM_SETITEMTEXTW, WPARAM(item), LPARAM(&row)));
}

int CListCtrl::GetItemText(int item, int subItem, LPWSTR buffer, int size) const
{
    LVITEMW row = {};
    row.iSubItem = subItem;
    row.pszText = buffer;
    row.cchTextMax = size;
    return int(SendMessage(LVM_GETITEMTEXTW, WPARAM(item), LPARAM(&row)));
}

// A full buffer may hold a cut text, so a length of size - 1 does not count as fitting: with 256,
// up to 254 characters are accepted, and 255 lead to a second try with 512.
CString CListCtrl::GetItemText(int item, int subItem) const
{
    // Grows the buffer until the text fits, as the class library does.
    for (int size = 256;; size *= 2) {
        std::u16string buffer(std::size_t(size), u'\0');
        const int length = GetItemText(item, subItem, buffer.data(), size);
        if (length < size - 1) {
            buffer.resize(std::size_t(length));
            return CString(std::move(buffer));
        }
    }
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMW row = {};
    row.state = state;
    row.stateMask = mask;
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(item), LPARAM(&row)));
}

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem)
{
    LVCOLUMNW info = {};
    info.mask = LVCF_TEXT | LVCF_FMT;
    info.fmt = format;
    info.pszText = const_cast<LPWSTR>(heading ? heading : u"");
    // Without LVCF_WIDTH the new column keeps the header's default width; likewise -1 for subItem
    // leaves that field out.
    if (width != -1) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem != -1) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return int(SendMessage(LVM_INSERTCOLUMNW, WPARAM(column), LPARAM(&info)));
}
