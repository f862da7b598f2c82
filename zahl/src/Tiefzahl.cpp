/*
 * Wraps one MPFR number, whose precision is set when it is made. Constructors give at least
 * MPFR_PREC_MIN bits, copies take the source's precision, and moves swap the MPFR handles. Binary
 * operators compute at the larger precision of their two operands, or at the operand's own
 * precision when the other is a long, always rounding to nearest. AusText rewrites decimal text
 * into C notation before MPFR parses it. Text prints digits without trailing zeros and switches to
 * exponent form when the decimal exponent is below -4 or at least the digit count.
 */
#include "fraktal/Tiefzahl.h"

#include "fraktal/Zahltext.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace fraktal {

namespace {

// Neither operand is rounded down: a 128-bit and a 200-bit operand give a 200-bit result.
long Groessere(const Tiefzahl& a, const Tiefzahl& b) { return std::max(a.Bits(), b.Bits()); }

// Significant digits without trailing zeros (at least one).
std::string OhneEndnullen(std::string ziffern)
{
    // Keeps at least one digit, so "000" becomes "0".
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();
    return ziffern;
}

std::string Exponententext(long e)
{
    std::string t = e < 0 ? "e-" : "e+";
    const std::string ziffern = std::to_string(e < 0 ? -e : e);
    // The exponent always has at least two digits: 5 gives "e+05" and -12 gives "e-12".
    if (ziffern.size() < 2)
        t += '0';
    return t + ziffern;
}

} // namespace

Tiefzahl::Tiefzahl(long bits)
{
    // MPFR rejects precisions below MPFR_PREC_MIN, so smaller or nonpositive requests are raised
    // to it.
    mpfr_init2(wert_, std::max<long>(bits, MPFR_PREC_MIN));
    mpfr_set_zero(wert_, 1);
}

Tiefzahl::Tiefzahl(long double wert, long bits) : Tiefzahl(bits)
{
    mpfr_set_ld(wert_, wert, MPFR_RNDN);
}

Tiefzahl::Tiefzahl(const Tiefzahl& andere) : Tiefzahl(andere.Bits())
{
    mpfr_set(wert_, andere.wert_, MPFR_RNDN);
}

// After the swap, the moved-from object holds a valid minimal zero, so its destructor can still
// clear it.
Tiefzahl::Tiefzahl(Tiefzahl&& andere) noexcept : Tiefzahl(MPFR_PREC_MIN)
{
    mpfr_swap(wert_, andere.wert_);
}

Tiefzahl& Tiefzahl::operator=(const Tiefzahl& andere)
{
    if (this != &andere) {
        // mpfr_set_prec discards the old value, so the value is set afterwards and copied at the
        // source's full precision.
        mpfr_set_prec(wert_, andere.Bits());
        mpfr_set(wert_, andere.wert_, MPFR_RNDN);
    }
    return *this;
}

Tiefzahl& Tiefzahl::operator=(Tiefzahl&& andere) noexcept
{
    // The old value ends up in andere, and its destructor frees it.
    mpfr_swap(wert_, andere.wert_);
    return *this;
}

Tiefzahl::~Tiefzahl() { mpfr_clear(wert_); }

Tiefzahl Tiefzahl::AusText(std::string_view text, std::string_view dezimaltrenner, long bits)
{
    const std::string c = ZahltextInCSchreibweise(text, dezimaltrenner);
    Tiefzahl z(bits);
    mpfr_strtofr(z.wert_, c.c_str(), nullptr, 10, MPFR_RNDN);
    return z;
}

Tiefzahl Tiefzahl::MitBits(long bits) const
{
    Tiefzahl z(bits);
    mpfr_set(z.wert_, wert_, MPFR_RNDN);
    return z;
}

long double Tiefzahl::Langdouble() const { return mpfr_get_ld(wert_, MPFR_RNDN); }

long Tiefzahl::Exponent() const
{
    // Zero has no MPFR exponent, so the smallest allowed exponent stands in, ranking zero below
    // every nonzero value.
    return IstNull() ? static_cast<long>(mpfr_get_emin()) : static_cast<long>(mpfr_get_exp(wert_));
}

Tiefzahl Tiefzahl::Betrag() const
{
    Tiefzahl z(Bits());
    mpfr_abs(z.wert_, wert_, MPFR_RNDN);
    return z;
}

Tiefzahl Tiefzahl::Halb() const
{
    Tiefzahl z(Bits());
    mpfr_div_2ui(z.wert_, wert_, 1, MPFR_RNDN);
    return z;
}

std::string Tiefzahl::Text(int stellen, std::string_view dezimaltrenner) const
{
    if (IstNull())
        return "0";
    mpfr_exp_t e10 = 0;
    const std::unique_ptr<char, void (*)(char*)> roh(
        mpfr_get_str(nullptr, &e10, 10, static_cast<std::size_t>(stellen), wert_, MPFR_RNDN),
        mpfr_free_str);
    std::string ziffern(roh.get());
    std::string text;
    if (ziffern.front() == '-') {
        text = "-";
        ziffern.erase(0, 1);
    }
    // value = 0.d1 d2 ... * 10^e10, so its decimal exponent is e10 - 1.
    const long x = static_cast<long>(e10) - 1;
    ziffern = OhneEndnullen(std::move(ziffern));
    // With 3 digits, 12345 gives "123" and e10 = 5, so x = 4 >= 3 and the result is "1.23e+04".
    if (x < -4 || x >= stellen) {
        text += ziffern.substr(0, 1);
        if (ziffern.size() > 1)
            text.append(dezimaltrenner).append(ziffern.substr(1));
        return text + Exponententext(x);
    }
    // For 0.00123, the digits are "123" and e10 = -2, so x = -3 and the result is "0.00123".
    if (x < 0)
        return text.append("0").append(dezimaltrenner).append(static_cast<std::size_t>(-x - 1), '0')
            + ziffern;
    const auto ganz = static_cast<std::size_t>(x) + 1;
    // This restores the integer zeros that OhneEndnullen cut: for 1200, the digits are "12" and
    // ganz = 4, giving "1200".
    if (ziffern.size() <= ganz)
        return text + ziffern + std::string(ganz - ziffern.size(), '0');
    return text + ziffern.substr(0, ganz) + std::string(dezimaltrenner) + ziffern.substr(ganz);
}

Tiefzahl operator+(const Tiefzahl& a, const Tiefzahl& b)
{
    Tiefzahl z(Groessere(a, b));
    mpfr_add(z.Roh(), a.Roh(), b.Roh(), MPFR_RNDN);
    return z;
}

Tiefzahl operator-(const Tiefzahl& a, const Tiefzahl& b)
{
    Tiefzahl z(Groessere(a, b));
    mpfr_sub(z.Roh(), a.Roh(), b.Roh(), MPFR_RNDN);
    return z;
}

Tiefzahl operator*(const Tiefzahl& a, const Tiefzahl& b)
{
    Tiefzahl z(Groessere(a, b));
    mpfr_mul(z.Roh(), a.Roh(), b.Roh(), MPFR_RNDN);
    return z;
}

Tiefzahl operator/(const Tiefzahl& a, const Tiefzahl& b)
{
    Tiefzahl z(Groessere(a, b));
    mpfr_div(z.Roh(), a.Roh(), b.Roh(), MPFR_RNDN);
    return z;
}

// The result keeps the operand's precision.
Tiefzahl operator*(const Tiefzahl& a, long n)
{
    Tiefzahl z(a.Bits());
    mpfr_mul_si(z.Roh(), a.Roh(), n, MPFR_RNDN);
    return z;
}

Tiefzahl operator/(const Tiefzahl& a, long n)
{
    Tiefzahl z(a.Bits());
    mpfr_div_si(z.Roh(), a.Roh(), n, MPFR_RNDN);
    return z;
}

Tiefzahl operator-(const Tiefzahl& a)
{
    Tiefzahl z(a.Bits());
    mpfr_neg(z.Roh(), a.Roh(), MPFR_RNDN);
    return z;
}

} // namespace fraktal
