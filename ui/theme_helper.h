// CThemeHelper: the visual-styles library "UxTheme.dll", bound by name at run time (see
// platform/base/module.h for where the name is found), with quiet fallbacks where the library or
// one of its functions is missing. One per colour picker.
#pragma once

#include "platform/base/module.h"
#include "platform/draw/uxtheme.h"
#include "platform/kit/window.h"

class CThemeHelper {
public:
    // Uses the library when the process has it loaded already, else loads it (and then frees
    // it again when destroyed).
    CThemeHelper();
    CThemeHelper(const CThemeHelper&) = delete;
    CThemeHelper& operator=(const CThemeHelper&) = delete;
    // Releases the theme handle, then the library when this object loaded it.
    ~CThemeHelper();

    // TRUE only when the library is bound and says the application is themed.
    BOOL IsThemed() const;
    // The theme of the class list (the window's own class when empty) for the window (which
    // may be none). A handle opened for the same window - while it exists - and a class list
    // that begins the cached one, compared without case, is the cached one; any other request
    // releases it and opens a new one. Null when the library cannot open one.
    HTHEME OpenTheme(HWND window, LPCWSTR classList);
    // DrawThemeBackground on the current handle; 1, drawing nothing, without that function.
    HRESULT DrawThemePart(HDC hdc, int partId, int stateId, const RECT* rect, const RECT* clip);
    // With keep, nothing happens and the handle stays for the next OpenTheme. Otherwise the
    // handle is released - whether or not its window still exists - and forgotten; the
    // release's result, 0 when there was nothing to release.
    HRESULT CloseTheme(BOOL keep);

private:
    static constexpr int kClassListLength = 260;

    HTHEME m_theme = nullptr;
    HMODULE m_library = nullptr;
    bool m_ownsLibrary = false;
    CString m_cachedClassList;
    HWND m_cachedWindow = nullptr;
    OpenThemeDataFunction m_openThemeData = nullptr;
    CloseThemeDataFunction m_closeThemeData = nullptr;
    DrawThemeBackgroundFunction m_drawThemeBackground = nullptr;
    IsAppThemedFunction m_isAppThemed = nullptr;
};
