// The icons of the Material Icons font by name, strictly ascending by name in code units.
// The font publishes its names with underscores; here they are written with spaces.
#pragma once

#include "icons/icon_table_row.h"

extern const IconTableRow MaterialIcons[932];
