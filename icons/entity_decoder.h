// Character references in icon map values, decoded when a value is read.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/cstring.h"

// Decodes &amp; &lt; &gt; &quot; &apos; and &nbsp; (a plain space), with the names in any letter
// case, and decimal &#N; references: white space and a sign may precede the digits, and the
// number's low 16 bits become one character. A numeric reference without digits (a hexadecimal
// one, say) is dropped up to its ";". Any other "&" stays as it is.
CString DecodeEntities(std::u16string_view text);
// The same, appending the decoded text to `out`.
void AppendDecodedEntities(std::u16string& out, std::u16string_view text);
