// One row of a built-in icon name table: the name the user picks and the glyph's code point.
#pragma once

struct IconTableRow {
    const char16_t* name;
    char16_t code;
};
