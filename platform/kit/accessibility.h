// What assistive technology sees of the kit's windows beyond what Qt tells it by itself: names
// a program gives its controls, the items a window of a registered class draws itself (the
// cells of a palette), and the focus moving among them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The name a screen reader says for the window, in place of the one its label or text gives.
void SetAccessibleName(HWND window, const CString& name);

// The items of a window that draws them itself, each named, placed and pressable as a control
// would be. Its window asks for them as long as it is given them (SetAccessibleItems).
class AccessibleItems {
public:
    virtual int ItemCount() const = 0;
    virtual CString ItemName(int item) const = 0;
    // In the window's client coordinates.
    virtual RECT ItemRect(int item) const = 0;
    // The item the keyboard is on, or -1.
    virtual int FocusedItem() const = 0;
    virtual bool IsItemChosen(int item) const = 0;
    // What a click on the item does.
    virtual void PressItem(int item) = 0;

protected:
    ~AccessibleItems() = default;
};

// The window shows its items as a list; null takes them away. The items must outlive the
// window or be taken away first.
void SetAccessibleItems(HWND window, AccessibleItems* items);

// Tells assistive technology that the keyboard moved to the item (EVENT_OBJECT_FOCUS).
void NotifyItemFocus(HWND window, int item);
