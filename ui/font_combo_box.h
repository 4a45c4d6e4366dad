// CFontComboBox: the list of installed fonts, filled when it is attached to its dialog control:
// every TrueType typeface that is not a symbol font, by face name, each entry holding its own
// copy of the font's LOGFONTW as item data until the window goes.
#pragma once

#include "platform/kit/combo_box.h"

class CFontComboBox : public CComboBox {
public:
    // Frees the records should the window outlive the object.
    ~CFontComboBox() override;

protected:
    void PreSubclassWindow() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
