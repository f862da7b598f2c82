/*
 * Computes where a move of the view lands and shows a quick preview of it. BerechneFahrt first
 * tries the long double path (Extended) when the current bounds fit the extended grid. It falls
 * back to the MPFR path (Tief) when they do not, or when the extended result cannot be written
 * back exactly. It then turns each bound into text to a precision set by the finer pixel spacing.
 * Vorschaubild uses the same frame formula through Mass to pick old pixels by nearest neighbour.
 */
#include "Fahrt.h"

#include "fraktal/Gleitkomma.h"
#include "fraktal/Tiefzahl.h"
#include "fraktal/Zoom.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using fraktal::Tiefzahl;

struct Werte {
    Tiefzahl links;
    Tiefzahl rechts;
    Tiefzahl unten;
    Tiefzahl oben;
};

// 2^(-viertel / 4): a whole power of two times one of 1, 2^(-1/4), 2^(-1/2),
// 2^(-3/4), so that whole notches stay exact.
long double Mass(int viertel)
{
    // Division that rounds down for negative quarters, so rest stays in 0..3; viertel = -5 gives
    // ganz = -2, rest = 3, and ldexp(2^(-3/4), 2) = 2^(5/4).
    const int ganz = viertel >= 0 ? viertel / 4 : -((-viertel + 3) / 4);
    const int rest = viertel - 4 * ganz;
    return std::ldexp(std::exp2(-static_cast<long double>(rest) / 4), -ganz);
}

Werte Extended(const fraktal::Zeichenparameter& p, int W, int H, const Fahrt& f)
{
    const long double s = Mass(f.viertel);
    // The error flags are cleared here and checked after the last division, so an overflow
    // anywhere in between throws and leaves the view unchanged.
    fraktal::LoescheGleitkommafehler();
    const long double x0 = f.x - s * f.x - f.dx;
    const long double y0 = f.y - s * f.y - f.dy;
    const long double links = fraktal::Realteil(p, x0, W);
    const long double rechts = fraktal::Realteil(p, x0 + s * W, W);
    // Row y0 is the frame's top edge and y0 + s H its bottom, hence the swap of names.
    const long double oben = fraktal::Imaginaerteil(p, y0, H);
    const long double unten = fraktal::Imaginaerteil(p, y0 + s * H, H);
    fraktal::PruefeGleitkommafehler();
    // 64 bits hold a long double's mantissa without rounding.
    return {Tiefzahl(links, 64), Tiefzahl(rechts, 64), Tiefzahl(unten, 64), Tiefzahl(oben, 64)};
}

// As LinkerKlickTief at the frame's pixels, with the guard bits of a press.
Werte Tief(const fraktal::Tiefansicht& v, const Fahrt& f)
{
    // Sixteen guard bits above the view's own precision.
    const long bits = v.Bits() + 16;
    Tiefzahl s(bits);
    // Computes s = 2^(-viertel / 4) in MPFR, since -viertel / 2^2 is exact.
    mpfr_set_si(s.Roh(), -f.viertel, MPFR_RNDN);
    mpfr_div_2ui(s.Roh(), s.Roh(), 2, MPFR_RNDN);
    mpfr_exp2(s.Roh(), s.Roh(), MPFR_RNDN);
    const auto ganz = [bits](int n) { return Tiefzahl(static_cast<long double>(n), bits); };
    const Tiefzahl x0 = ganz(f.x) - s * ganz(f.x) - ganz(f.dx);
    const Tiefzahl y0 = ganz(f.y) - s * ganz(f.y) - ganz(f.dy);
    const Tiefzahl x1 = x0 + s * ganz(v.Breite());
    const Tiefzahl y1 = y0 + s * ganz(v.Hoehe());
    // The corners are raised to the working precision before the linear maps use them.
    const Tiefzahl l = v.Links().MitBits(bits);
    const Tiefzahl o = v.Oben().MitBits(bits);
    const auto re = [&](const Tiefzahl& x) {
        // Maps a fractional column linearly from Links at 0 to Rechts at Breite.
        return (v.Rechts() - l) * x / static_cast<long>(v.Breite()) + l;
    };
    const auto im = [&](const Tiefzahl& y) {
        // Rows count downward from Oben, so the map subtracts.
        return o - (o - v.Unten()) * y / static_cast<long>(v.Hoehe());
    };
    return {re(x0), re(x1), im(y1), im(y0)};
}

// 21 digits carry an extended value within 2^-64 of itself.
bool ExtendedGenau(const Werte& w, int W, int H)
{
    return fraktal::RasterGenau({w.links.Text(21, "."), w.rechts.Text(21, "."),
                                 w.unten.Text(21, "."), w.oben.Text(21, ".")},
                                W, H);
}

} // namespace

Fahrtgrenzen BerechneFahrt(const fraktal::Zeichenparameter& p, const fraktal::Grenztexte& grenzen,
                           int breite, int hoehe, const Fahrt& fahrt,
                           const std::string& dezimaltrenner)
{
    // The extended path is tried only when the current bounds already sit on the extended grid.
    const bool flach = fraktal::RasterGenau(grenzen, breite, hoehe);
    Werte w = flach ? Extended(p, breite, hoehe, fahrt)
                    : Tief(fraktal::Tiefansicht(grenzen, breite, hoehe), fahrt);
    // Falls back to MPFR when a 21-digit text of the extended result would no longer land on that
    // grid.
    if (flach && !ExtendedGenau(w, breite, hoehe))
        w = Tief(fraktal::Tiefansicht(grenzen, breite, hoehe), fahrt);
    const Tiefzahl dx = (w.rechts - w.links).Betrag() / static_cast<long>(breite);
    const Tiefzahl dy = (w.oben - w.unten).Betrag() / static_cast<long>(hoehe);
    // Takes the smaller nonzero spacing; when dx is zero it takes dy, even if dy is zero too.
    const Tiefzahl& abstand = dx.IstNull() || (!dy.IstNull() && dy < dx) ? dy : dx;
    const auto text = [&](const Tiefzahl& wert) {
        // With no spacing to go by, 15 digits are written.
        return abstand.IstNull() ? wert.Text(15, dezimaltrenner)
                                 : fraktal::Grenztext(wert, abstand, dezimaltrenner);
    };
    return {text(w.links), text(w.rechts), text(w.unten), text(w.oben)};
}

QImage Vorschaubild(const QImage& alt, const Fahrt& fahrt, QRgb fuellung)
{
    // RGB32 lets each scan line be read as QRgb values.
    const QImage quelle = alt.convertToFormat(QImage::Format_RGB32);
    const int W = quelle.width();
    const int H = quelle.height();
    const double s = static_cast<double>(Mass(fahrt.viertel));
    const double x0 = fahrt.x - s * fahrt.x - fahrt.dx;
    const double y0 = fahrt.y - s * fahrt.y - fahrt.dy;
    // Source columns are worked out once for all rows, and -1 marks those outside the old picture.
    // With viertel = 4 (s = 0.5) and x = 100, x0 is 50, so column 0 reads floor(50.25) = 50.
    std::vector<int> spalten(static_cast<std::size_t>(W));
    for (int i = 0; i < W; ++i) {
        const double x = std::floor(x0 + (i + 0.5) * s);
        spalten[static_cast<std::size_t>(i)] = x >= 0 && x < W ? static_cast<int>(x) : -1;
    }
    QImage neu(quelle.size(), QImage::Format_RGB32);
    // Keeping the device pixel ratio shows the preview at the old logical size.
    neu.setDevicePixelRatio(alt.devicePixelRatio());
    for (int j = 0; j < H; ++j) {
        auto* ziel = reinterpret_cast<QRgb*>(neu.scanLine(j));
        const double y = std::floor(y0 + (j + 0.5) * s);
        // A source row outside the picture fills the whole target row.
        if (!(y >= 0 && y < H)) {
            std::fill(ziel, ziel + W, fuellung);
            continue;
        }
        const auto* zeile =
            reinterpret_cast<const QRgb*>(quelle.constScanLine(static_cast<int>(y)));
        for (int i = 0; i < W; ++i) {
            const int x = spalten[static_cast<std::size_t>(i)];
            ziel[i] = x >= 0 ? zeile[x] : fuellung;
        }
    }
    return neu;
}
