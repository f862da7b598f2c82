#pragma once

#include <mpfr.h>

#include <string>
#include <string_view>

namespace fraktal {

// A binary floating-point number of any precision (MPFR), for the bounds of
// views deeper than the extended format resolves. Every operation rounds to
// nearest at the larger precision of its operands, with relative error at
// most 2^-Bits() (no overflow: the exponent range is MPFR's).
class Tiefzahl {
public:
    explicit Tiefzahl(long bits = 64);
    Tiefzahl(long double wert, long bits);
    Tiefzahl(const Tiefzahl& andere);
    Tiefzahl(Tiefzahl&& andere) noexcept;
    Tiefzahl& operator=(const Tiefzahl& andere);
    Tiefzahl& operator=(Tiefzahl&& andere) noexcept;
    ~Tiefzahl();

    // A text of the edits' grammar (any number of digits, the decimal
    // separator passed in), rounded to nearest at bits. Throws the
    // conversion error of TextZuZahl for a text outside the grammar.
    static Tiefzahl AusText(std::string_view text, std::string_view dezimaltrenner, long bits);

    long Bits() const { return static_cast<long>(mpfr_get_prec(wert_)); }
    // The same value rounded to another precision.
    Tiefzahl MitBits(long bits) const;

    // Rounded to nearest (infinite beyond the extended range).
    long double Langdouble() const;
    bool IstNull() const { return mpfr_zero_p(wert_) != 0; }
    int Vorzeichen() const { return mpfr_sgn(wert_); }
    // e with 2^(e-1) <= |x| < 2^e; for zero the smallest exponent.
    long Exponent() const;

    Tiefzahl Betrag() const;
    Tiefzahl Halb() const;

    // The general format with `stellen` significant digits, as ZahlZuText
    // writes 15: fixed from 1e-4 to below 10^stellen, otherwise scientific
    // with a signed exponent of at least two digits; no trailing zeros.
    std::string Text(int stellen, std::string_view dezimaltrenner) const;

    friend Tiefzahl operator+(const Tiefzahl& a, const Tiefzahl& b);
    friend Tiefzahl operator-(const Tiefzahl& a, const Tiefzahl& b);
    friend Tiefzahl operator*(const Tiefzahl& a, const Tiefzahl& b);
    friend Tiefzahl operator/(const Tiefzahl& a, const Tiefzahl& b);
    friend Tiefzahl operator*(const Tiefzahl& a, long n);
    friend Tiefzahl operator/(const Tiefzahl& a, long n);
    friend Tiefzahl operator-(const Tiefzahl& a);
    friend bool operator<(const Tiefzahl& a, const Tiefzahl& b)
    {
        return mpfr_less_p(a.wert_, b.wert_);
    }
    friend bool operator==(const Tiefzahl& a, const Tiefzahl& b)
    {
        return mpfr_equal_p(a.wert_, b.wert_);
    }

    mpfr_srcptr Roh() const { return wert_; }
    mpfr_ptr Roh() { return wert_; }

private:
    mpfr_t wert_;
};

} // namespace fraktal
