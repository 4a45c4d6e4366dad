/*
 * Scales lengths by dpi / 96; 105 dpi (1.09) still changes nothing, 106 dpi (1.104) is the first
 * factor applied.
 */
#include "ui/scale_by_dpi.h"

int ScaleByDpi(int dpi, int length)
{
    if (dpi == 96)
        return length;
    double factor = dpi / 96.0;
    if (factor < 1.1)
        factor = 1.0;
    return int(factor * length + 0.5);
}
