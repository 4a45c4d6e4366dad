// The icons of Font Awesome 4.6 by name. Ascending by name in code units, except for the
// rows that the icon set's own lists keep out of order (comments, edit, fonticons,
// hourglass, opera, registered, sign-out). Three code points carry two names each:
// facebook/facebook-f, circle-thin/genderless, inr/rupee.
#pragma once

#include "icons/icon_table_row.h"

extern const IconTableRow FontAwesomeIcons[636];
