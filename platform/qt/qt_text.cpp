/*
 * Strips mnemonic markers from a text in one pass.
 */
#include "platform/qt/qt_text.h"

QString WithoutMnemonic(const QString& text, int* underlined)
{
    if (underlined)
        *underlined = -1;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // An "&" ending the text is dropped; "A&&B &Cd" gives "A&B Cd" and 4.
            if (++i >= text.size())
                break;
            if (underlined && text[i] != u'&')
                *underlined = int(shown.size());
        }
        shown += text[i];
    }
    return shown;
}
