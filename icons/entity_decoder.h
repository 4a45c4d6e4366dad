// Character references in icon map values, decoded when a value is read.
#pragma once

#include <string>
#include <string_view>

#include "icons/text_scan.h"
#include "platform/base/cstring.h"

// Decodes &amp; &lt; &gt; &quot; &apos; and &nbsp; (a plain space), with the names in any letter
// case, and decimal &#N; references: white space and a sign may precede the digits, and the
// number's low 16 bits become one character. A numeric reference without digits (a hexadecimal
// one, say) is dropped up to its ";". Any other "&" stays as it is.
CString DecodeEntities(std::u16string_view text);
// The same, appending the decoded text to `out`. Most values hold no reference: they are copied
// here, in the caller.
void AppendDecodedReferences(std::u16string& out, std::u16string_view text);
inline void AppendDecodedEntities(std::u16string& out, std::u16string_view text)
{
    if (FindAmpersand(text) == std::u16string_view::npos)
        out.append(text.data(), text.size());
    else
        AppendDecodedReferences(out, text);
}
