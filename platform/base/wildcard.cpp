#include "platform/base/wildcard.h"

#include <string>

#include "platform/base/cstring.h"

namespace {

bool Match(std::u16string_view pattern, std::u16string_view name)
{
    // Greedy scan with one backtrack point: linear enough for file names, no recursion.
    std::size_t p = 0, n = 0, star = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || ToLowerAscii(pattern[p]) == ToLowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool WildcardMatch(std::u16string_view pattern, std::u16string_view name)
{
    if (Match(pattern, name))
        return true;
    // A name without an extension ends with an empty one: "*.*" and "*." match it.
    return name.find(u'.') == std::u16string_view::npos && Match(pattern, std::u16string(name) + u'.');
}
