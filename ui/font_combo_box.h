// CFontComboBox: the list of installed fonts, filled when it is attached to its dialog control:
// every TrueType typeface that is not a symbol font, by face name, each entry holding its own
// copy of the font's LOGFONTW as item data until the window goes.
#pragma once

#include "platform/kit/combo_box.h"

class CFontComboBox : public CComboBox {
public:
    // Frees the records should the window outlive the object.
    ~CFontComboBox() override;

    // Selects the entry of that face (compared without regard to case). A face that is not
    // installed gets an entry of its own at its sorted place, without a record, so that the box
    // shows it and it can be picked again. Returns the entry's index.
    int SelectFaceName(const CString& face);

protected:
    void PreSubclassWindow() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
