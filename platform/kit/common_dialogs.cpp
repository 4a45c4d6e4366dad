/*
 * Runs the modal file, folder and colour choosers on Qt's widgets, translating between the class
 * library's structures and Qt's settings. Each DoModal makes sure the GUI application exists,
 * builds a dialog on the stack under the parent's window, copies the caller's fields into it, and
 * passes activation back before it looks at the answer. The public m_ofn and m_cc carry values
 * both ways: callers fill them before DoModal and read them afterwards. Cancelling leaves them,
 * and any path chosen earlier, as they were.
 */
#include "platform/kit/common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/draw/gui_application.h"
#include "platform/qt/qt_text.h"
#include "platform/kit/dialog_window.h"

namespace {

// "*.mp3" matches "A.MP3" too, as on the original platform: each letter becomes [xX].
QString CaseInsensitivePattern(const QString& pattern)
{
    QString result;
    for (const QChar ch : pattern) {
        // Only letters that have two cases are bracketed; digits, dots and wildcards pass through,
        // so "*.mp3" becomes "*.[mM][pP]3".
        if (ch.isLetter() && ch.toLower() != ch.toUpper())
            result += u'[' + QString(ch.toLower()) + QString(ch.toUpper()) + u']';
        else
            result += ch;
    }
    return result;
}

// Qt's filters from the class library's: each shown by its name, its patterns after it in
// the parentheses Qt reads (hidden by HideNameFilterDetails).
QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Names and patterns alternate, so the loop steps by two. "Text|*.txt|All|*.*||" splits into
    // six parts, the last two empty; the empty name at index 4 ends the list. A last name with no
    // pattern part after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns;
        // Read as a plain wildcard, "*.*" would leave out names without a dot, so it is widened to
        // "*".
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns << CaseInsensitivePattern(pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*")
                                                                                       : pattern.trimmed());
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

// Shows the dialog modally; true, with the chosen file's or folder's full path, once one was
// chosen.
bool RunModal(QFileDialog& dialog, CString& path)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    const int shown = dialog.exec();
    ReturnActivation(dialog.parentWidget(), &dialog);
    // Activation has been passed back by now whether the dialog was accepted or cancelled. On
    // false, path keeps its old value.
    if (shown != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = FromQString(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
    return true;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent)
    : m_open(openFileDialog), m_defaultExtension(defaultExtension), m_fileName(fileName), m_filter(filter),
      m_parent(parent)
{
    // Folder, title and filter index start out unset. The caller may fill them in before DoModal,
    // which falls back to its own title and the first filter.
    m_ofn = {flags, nullptr, nullptr, 0};
}

int CFileDialog::DoModal()
{
    EnsureGuiApplication();
    QFileDialog dialog(OwnerWindow(m_parent));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // OFN_FILEMUSTEXIST counts only when opening; a save dialog takes a new name whatever the
    // flags say.
    dialog.setFileMode(m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to, so it is the missing flag that needs
    // handling.
    if (!m_open && !(m_ofn.Flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (m_ofn.lpstrTitle)
        dialog.setWindowTitle(ToQString(CString(m_ofn.lpstrTitle)));
    else
        dialog.setWindowTitle(m_open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    if (m_ofn.lpstrInitialDir)
        dialog.setDirectory(ToQString(CString(m_ofn.lpstrInitialDir)));
    if (!m_defaultExtension.IsEmpty())
        dialog.setDefaultSuffix(ToQString(m_defaultExtension));
    const QStringList filters = NameFilters(ToQString(m_filter));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // From 1-based to 0-based: 2 picks filters[1], while 0 picks the first. An index past the
        // end also gets the first, through the default given to value().
        const int chosen = m_ofn.nFilterIndex > 0 ? int(m_ofn.nFilterIndex) - 1 : 0;
        dialog.selectNameFilter(filters.value(chosen, filters.first()));
    }
    if (!m_fileName.IsEmpty())
        dialog.selectFile(ToQString(m_fileName));
    if (!RunModal(dialog, m_path))
        return IDCANCEL;
    // Qt names the chosen filter as shown, without the patterns it hides.
    const QString chosen = dialog.selectedNameFilter();
    // The chosen filter goes back to the caller as a 1-based index. A shown name "Text" matches
    // the stored "Text (*.[tT][xX][tT])"; the added space keeps it from matching "Textures (...)".
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen || filters[i].startsWith(chosen + u' '))
            m_ofn.nFilterIndex = DWORD(i + 1);
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    // Worked out from the stored path on each call, so it is empty until a file has been chosen.
    return FromQString(QFileInfo(ToQString(m_path)).fileName());
}

CFolderPickerDialog::CFolderPickerDialog(LPCWSTR folder, DWORD, CWnd* parent) : m_folder(folder), m_parent(parent) {}

int CFolderPickerDialog::DoModal()
{
    EnsureGuiApplication();
    QFileDialog dialog(OwnerWindow(m_parent));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // In this mode the dialog's selected "file" is a folder, which is why RunModal serves here
    // unchanged.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setWindowTitle(QStringLiteral("Select Folder"));
    if (!m_folder.IsEmpty())
        dialog.setDirectory(ToQString(m_folder));
    if (!RunModal(dialog, m_path))
        return IDCANCEL;
    return IDOK;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_parent(parent)
{
    // rgbResult is both the colour to start from and the answer, so GetColor returns the initial
    // colour until a dialog is accepted.
    m_cc = {initial, nullptr, flags | CC_RGBINIT};
}

int CColorDialog::DoModal()
{
    EnsureGuiApplication();
    const COLORREF initial = m_cc.rgbResult;
    QColorDialog dialog(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)), OwnerWindow(m_parent));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Qt keeps one set of custom colours for the whole application, so the caller's are loaded
    // before each showing. The array must have room for 16 entries; customCount() keeps the index
    // within Qt's own slots.
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, QColor(GetRValue(m_cc.lpCustColors[i]), GetGValue(m_cc.lpCustColors[i]),
                                                   GetBValue(m_cc.lpCustColors[i])));
    const int shown = dialog.exec();
    ReturnActivation(dialog.parentWidget(), &dialog);
    if (shown != QDialog::Accepted)
        return IDCANCEL;
    const QColor chosen = dialog.selectedColor();
    m_cc.rgbResult = RGB(chosen.red(), chosen.green(), chosen.blue());
    // Custom colours are copied back only after acceptance; the return above leaves the caller's
    // array untouched on cancel.
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) {
            const QColor custom = QColorDialog::customColor(i);
            m_cc.lpCustColors[i] = RGB(custom.red(), custom.green(), custom.blue());
        }
    return IDOK;
}
