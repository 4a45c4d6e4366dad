// UTF-16 text between CString and QString, and texts as assistive technology reads them.
// Private to the platform layer.
#pragma once

#include <QString>

#include "platform/base/cstring.h"

inline QString ToQString(const CString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.str().data()), text.GetLength());
}

inline CString FromQString(const QString& text)
{
    return CString(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
}

// The text as shown: each "&" that marks a mnemonic dropped, "&&" kept as one "&". `underlined`,
// when given, receives where the last marked character is in the text shown, or -1.
QString WithoutMnemonic(const QString& text, int* underlined = nullptr);
