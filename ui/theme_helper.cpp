/*
 * Binds four theme functions at run time and keeps at most one open theme handle. OpenTheme stores
 * the handle with its class list and window, DrawThemePart draws with that handle, and CloseTheme
 * clears all three together. A function pointer left null turns its call into a fallback result.
 */
#include "ui/theme_helper.h"

namespace {

constexpr char16_t kLibraryName[] = u"UxTheme.dll";

template <class Function> Function Resolve(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(GetProcAddress(library, name));
}

} // namespace

CThemeHelper::CThemeHelper()
{
    // GetModuleHandleW adds no reference to the module, so only the LoadLibraryW branch sets
    // m_ownsLibrary and leaves the destructor a reference to free.
    m_library = GetModuleHandleW(kLibraryName);
    if (!m_library) {
        m_library = LoadLibraryW(kLibraryName);
        m_ownsLibrary = m_library != nullptr;
    }
    if (m_library) {
        m_openThemeData = Resolve<OpenThemeDataFunction>(m_library, "OpenThemeData");
        m_closeThemeData = Resolve<CloseThemeDataFunction>(m_library, "CloseThemeData");
        m_drawThemeBackground = Resolve<DrawThemeBackgroundFunction>(m_library, "DrawThemeBackground");
        m_isAppThemed = Resolve<IsAppThemedFunction>(m_library, "IsAppThemed");
    }
}

CThemeHelper::~CThemeHelper()
{
    // The handle goes first, because m_closeThemeData points into the library that FreeLibrary may
    // unload.
    CloseTheme(FALSE);
    if (m_ownsLibrary)
        FreeLibrary(m_library);
}

BOOL CThemeHelper::IsThemed() const { return m_library && m_isAppThemed && m_isAppThemed(); }

HTHEME CThemeHelper::OpenTheme(HWND window, LPCWSTR classList)
{
    if (!m_openThemeData)
        return nullptr;
    CString requested(classList);
    if (requested.IsEmpty()) {
        char16_t className[kClassListLength] = {};
        GetClassNameW(window, className, kClassListLength);
        requested = className;
    }
    const int length = requested.GetLength();
    // With "Button;Edit" cached, a request for "button" has length 6, matches the first six
    // characters and reuses the handle. IsWindow is false for null, so a request without a window
    // opens anew each time.
    if (m_theme && m_cachedClassList.GetLength() >= length
        && m_cachedClassList.Left(length).CompareNoCase(requested) == 0 && window == m_cachedWindow && IsWindow(window))
        return m_theme;
    CloseTheme(FALSE);
    m_theme = m_openThemeData(window, requested);
    if (m_theme) {
        m_cachedClassList = requested.Left(kClassListLength - 1);
        m_cachedWindow = window;
    }
    return m_theme;
}

HRESULT CThemeHelper::DrawThemePart(HDC hdc, int partId, int stateId, const RECT* rect, const RECT* clip)
{
    if (!m_drawThemeBackground)
        return 1;
    return m_drawThemeBackground(m_theme, hdc, partId, stateId, rect, clip);
}

HRESULT CThemeHelper::CloseTheme(BOOL keep)
{
    if (!m_theme || keep)
        return 0;
    HRESULT result = 0;
    if (m_closeThemeData) {
        // A fault inside the library must not take the picker's paint down with it.
        try {
            result = m_closeThemeData(m_theme);
        } catch (...) {
            result = 1;
        }
    }
    m_theme = nullptr;
    m_cachedClassList.Empty();
    m_cachedWindow = nullptr;
    return result;
}
