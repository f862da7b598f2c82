/*
 * Turns the six check states into one type. The lowest checked index i gives type i + 1 and is the
 * only box left checked; for example, indices 2 and 4 checked give type 3.
 */
#include "Typwahl.h"

Typwahl WaehleTyp(const std::array<bool, Typkaestchen>& angekreuzt)
{
    std::size_t gewinner = 0; // none checked: Grad2Box
    for (std::size_t i = 0; i < Typkaestchen; ++i) {
        if (angekreuzt[i]) {
            gewinner = i;
            break;
        }
    }
    Typwahl wahl{static_cast<std::int32_t>(gewinner) + 1, {}};
    wahl.angekreuzt[gewinner] = true;
    return wahl;
}
