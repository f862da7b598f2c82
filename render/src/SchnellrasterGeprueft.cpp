#include "fraktal/Gleitkomma.h"
#include "fraktal/detail/Typwahl.h"
#include "fraktal/schnell/Raster.h"
#include "fraktal/schnell/Schnellraster.h"
#include "fraktal/schnell/Zyklensuche.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

namespace fraktal {

namespace {

// The checked variant for views beyond SichereSchranke.
//
// Why a row without a raised flag has the counts of ZeichnenEinfach and
// raises no flag there either: its grid values come from the same additions
// (checked by the caller), and each point runs IteriereZyklen, which makes
// Iteriere's steps and tests operation for operation until it stops. If it
// stops at an escape or at itermax, the plain loop made exactly these
// operations. If it stops at a repeat z_n == z_m, the plain loop goes on
// with steps whose operands equal those of steps m + 1 .. n up to the signs
// of zeros (see IteriereZyklen). All operands are finite, since from finite
// operands an infinity or NaN only comes with a raised flag, and with finite
// operands a step (+, -, * and, for the exponential, FSINCOS and e^x of a
// z that did not escape) can raise only an overflow, which depends on the
// magnitudes alone. Steps m + 1 .. n raised nothing, so their repeats raise
// nothing, and the count is itermax in both.
//
// The two-orbit kernel is not used here: a row is given up at the first
// point that raises a flag, and rows after the first flagged one are skipped.
struct GepruefterRaster {
    detail::Raster raster;                 // columns 0 .. W, grid rows 0 .. H (as far as needed)
    mutable std::atomic<int> erstesFehlen; // first row that raised a flag
};

void MerkeFehlen(const GepruefterRaster& r, int zeile)
{
    int bisher = r.erstesFehlen.load(std::memory_order_relaxed);
    while (zeile < bisher
           && !r.erstesFehlen.compare_exchange_weak(bisher, zeile, std::memory_order_relaxed)) { }
}

bool Ueberholt(const GepruefterRaster& r, int zeile)
{
    return r.erstesFehlen.load(std::memory_order_relaxed) < zeile;
}

template <Funktionstyp T>
void ZaehleZeileGeprueft(const GepruefterRaster& g, int zeile)
{
    if (Ueberholt(g, zeile))
        return;
    const detail::Raster& r = g.raster;
    const long double cIm = r.im[static_cast<std::size_t>(zeile)];
    // Grid row 0 lies below the picture: counted for its flags only.
    std::int32_t* ziel = zeile == 0 ? nullptr : r.Zeile(zeile);
    LoescheGleitkommafehler();
    for (int spalte = 0; spalte <= r.W; ++spalte) {
        std::int32_t n = 0;
        detail::IteriereZyklen<T>(r.itermax, n, r.re[static_cast<std::size_t>(spalte)], cIm);
        if (GleitkommafehlerGesetzt())
            return MerkeFehlen(g, zeile);
        if (Ueberholt(g, zeile))
            return;
        if (ziel != nullptr && spalte < r.W)
            ziel[spalte] = n;
    }
}

// The values start, start + d, ... of the walk, as far as it raises no flag:
// returns the first index whose step to the next value raised one (anzahl
// when none did).
int GepruefteAchse(long double start, long double d, int anzahl, std::vector<long double>& werte)
{
    werte.resize(static_cast<std::size_t>(anzahl));
    LoescheGleitkommafehler();
    long double v = start;
    for (int k = 0; k < anzahl; ++k) {
        werte[static_cast<std::size_t>(k)] = v;
        v += d;
        if (GleitkommafehlerGesetzt())
            return k;
    }
    return anzahl;
}

bool Endlich(const Zeichenparameter& p)
{
    return std::isfinite(p.links) && std::isfinite(p.rechts) && std::isfinite(p.unten)
        && std::isfinite(p.oben);
}

} // namespace

int ZaehleSichtbarGeprueft(const Zeichenparameter& p, Funktionstyp typ, int W, int H,
                           Zeichenwerk& werk, std::vector<std::int32_t>& anzahl,
                           const std::function<void(int)>& zeileFertig, std::stop_token halt)
{
    PruefeFunktionstyp(typ);
    if (W < 1 || H < 1 || !Endlich(p))
        return 0;
    LoescheGleitkommafehler();
    const long double dx = (p.rechts - p.links) / W;
    const long double dy = (p.oben - p.unten) / H;
    if (GleitkommafehlerGesetzt())
        return 0;
    anzahl.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), 0);
    GepruefterRaster r{{{}, {}, W, H, p.itermax, anzahl.data()}, {H + 1}};
    // Every row walks the same columns: a flag there is one in row 0.
    if (GepruefteAchse(p.links, dx, W + 1, r.raster.re) != W + 1)
        return 0;
    const int zeilen = GepruefteAchse(p.unten, dy, H + 1, r.raster.im);
    detail::MitFunktionstyp(typ, [&](auto t) {
        werk.Verteile(
            zeilen, [&r](int k) { ZaehleZeileGeprueft<decltype(t)::value>(r, k); },
            [&](int k) {
                if (k >= 1 && r.erstesFehlen.load(std::memory_order_relaxed) > k && zeileFertig)
                    zeileFertig(k);
            },
            halt);
    });
    return std::min(r.erstesFehlen.load(), zeilen);
}

} // namespace fraktal
