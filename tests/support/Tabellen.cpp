/*
 * NaheBei takes the absolute difference in long double and, on failure, reports both values and
 * the gap with 21 significant digits.
 */
#include "pruef/Tabellen.h"

#include <iomanip>

namespace pruef {

testing::AssertionResult NaheBei(long double ist, long double soll, long double toleranz)
{
    const long double abstand = ist > soll ? ist - soll : soll - ist;
    if (abstand <= toleranz)
        return testing::AssertionSuccess();
    // 21 digits is enough to print distinct x87 extended values differently.
    return testing::AssertionFailure() << std::setprecision(21) << ist << " differs from " << soll
                                       << " by " << abstand << " > " << toleranz;
}

} // namespace pruef
