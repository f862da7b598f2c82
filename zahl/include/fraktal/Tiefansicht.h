#pragma once

#include "fraktal/Tiefzahl.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fraktal {

// The four bound texts of a view in file notation ('.' as separator), any
// number of digits; their exact decimal values are the view.
struct Grenztexte {
    std::string links;
    std::string rechts;
    std::string unten;
    std::string oben;

    bool operator==(const Grenztexte&) const = default;
};

// A precision at which the values of the four texts are told apart and
// every difference of two of them keeps 128 bits: 128 + 4 d + 8 for texts
// of at most d characters (the proof at its definition).
long Lesebits(const Grenztexte& grenzen);

// The rule that sends a view to the extended-precision renderer or to the
// deep one, written once. The extended grid walks from the rounded bound by
// a rounded step; against the exact point a + k (b - a) / N of grid index k
// (0 <= k <= N, u = 2^-64, M = max(|a|, |b|), d = (b - a) / N):
//   the bound's rounding           u |a|                <= u M
//   the step's two roundings       k * 2.0001 u |d|     <= 2.0001 u N |d| <= 4.0002 u M
//   the step's own error           k u (|a| + |b|) / N   <= 2 u M
//   the k additions, each at most  u |c_j| <= u (M + N |d|) <= 3 u M, summed <= 3 N u M
// so every grid point lies within u (3N + 8) M of its place. It is within
// 1/8 of the spacing when u (3N + 8) M <= |d| / 8; both axes must be. An
// axis whose bounds are equal in value is exact (every point is the bound).
// True where the extended grid is that close, or where a bound is no
// finite extended number (that renderer reports it as now).
bool RasterGenau(const Grenztexte& grenzen, int breite, int hoehe);

// The decimal digits a binary precision of bits carries, as the progress
// and the view's dialog say it.
long Dezimalstellen(long bits);

// Views narrower than this (in either nonzero extent) are not drawn: the
// deep renderer's working precision (about 332 000 bits here) makes its
// reference orbit and ball counts too slow beyond it, and its Weitzahlen
// are shown to hold the differences this deep.
inline constexpr std::string_view TiefsteBreite = "1e-100000";

// A view's bounds read exactly at the precision its pixel spacing needs,
// and the grid of its pixels: column i (0 = left) and row r (0 = top)
// stand for links + i (rechts - links) / W and unten + (H - r) (oben - unten) / H.
class Tiefansicht {
public:
    // Throws the conversion error for a text outside the grammar.
    Tiefansicht(const Grenztexte& grenzen, int breite, int hoehe);

    int Breite() const { return breite_; }
    int Hoehe() const { return hoehe_; }
    // The working precision: what resolves the spacing against the
    // largest bound, plus 80 guard bits.
    long Bits() const { return bits_; }

    const Tiefzahl& Links() const { return links_; }
    const Tiefzahl& Rechts() const { return rechts_; }
    const Tiefzahl& Unten() const { return unten_; }
    const Tiefzahl& Oben() const { return oben_; }

    // max(|links|, |rechts|, |unten|, |oben|), rounded at Bits().
    const Tiefzahl& Groesster() const { return groesster_; }
    // The smaller nonzero one of |dx| and |dy| (zero if both are).
    const Tiefzahl& Abstand() const { return abstand_; }

    // For the progress: the width (the height where the width is zero) with
    // two significant digits, and the decimal digits the working precision
    // carries.
    std::string Breitentext(std::string_view dezimaltrenner) const;
    long Stellen() const;

    Tiefzahl Spalte(int i) const;
    Tiefzahl Zeile(int r) const;
    Tiefzahl MitteRe() const;
    Tiefzahl MitteIm() const;

private:
    int breite_;
    int hoehe_;
    long bits_;
    Tiefzahl links_;
    Tiefzahl rechts_;
    Tiefzahl unten_;
    Tiefzahl oben_;
    Tiefzahl groesster_;
    Tiefzahl abstand_;
};

// The zoom presses of fraktal/Zoom.h on the exact view, in MPFR at bits,
// with their formulas and order and the aspect factor Seitenfaktor as it
// is: a left press at (X, Y) gives links and oben, a right press at row
// Y2 after one at (x1, y1) gives rechts and unten (its column moves only
// the frame).
struct Tiefpaar {
    Tiefzahl erste;
    Tiefzahl zweite;
};
Tiefpaar LinkerKlickTief(const Tiefansicht& v, std::int32_t X, std::int32_t Y, long bits);
Tiefpaar RechterKlickTief(const Tiefansicht& v, std::int32_t x1, std::int32_t y1, std::int32_t Y2,
                          long bits);

// The text of a bound whose view has the pixel spacing abstand (> 0): 15
// significant digits where those hold the value to within abstand / 1000,
// otherwise the digits down to the spacing's plus 3. With '.' replaced by
// dezimaltrenner.
std::string Grenztext(const Tiefzahl& wert, const Tiefzahl& abstand,
                      std::string_view dezimaltrenner);

} // namespace fraktal
