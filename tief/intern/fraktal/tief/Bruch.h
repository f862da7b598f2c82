/*
 * Gives an edit text's exact rational value: the text goes to C notation with a '.', its sign is
 * split off, and the digits around the point are joined into one integer scaled by ten to the
 * exponent minus the fraction digits.
 */
#pragma once

#include "fraktal/Zahltext.h"

#include <gmpxx.h>

#include <string>

namespace fraktal::tief {

// The exact value of a text of the edits' grammar: digits / 10^k * 10^e.
inline mpq_class Bruch(const std::string& dateitext)
{
    const std::string c = ZahltextInCSchreibweise(dateitext, ".");
    std::size_t pos = 0;
    bool negativ = false;
    if (c[pos] == '+' || c[pos] == '-')
        negativ = c[pos++] == '-';
    const std::size_t punkt = c.find('.', pos);
    const std::size_t e = c.find('e', punkt);
    const std::string ganz = c.substr(pos, punkt - pos);
    const std::string bruch =
        c.substr(punkt + 1, e == std::string::npos ? std::string::npos : e - punkt - 1);
    long exponent = e == std::string::npos ? 0 : std::stol(c.substr(e + 1));
    // E.g. -1.25e3: ganz 1, bruch 25, exponent 3 - 2 = 1, numerator 125, result -1250.
    exponent -= static_cast<long>(bruch.size());
    mpz_class zaehler(ganz + bruch, 10);
    mpz_class zehn;
    mpz_ui_pow_ui(zehn.get_mpz_t(), 10,
                  static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpq_class q = exponent < 0 ? mpq_class(zaehler, zehn) : mpq_class(zaehler * zehn);
    // Reduces the quotient, as GMP's rational operations require.
    q.canonicalize();
    return negativ ? mpq_class(-q) : q;
}

} // namespace fraktal::tief
