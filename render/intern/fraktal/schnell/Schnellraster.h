#pragma once

#include "fraktal/Funktionstyp.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/Zeichenwerk.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

namespace fraktal {

// Largest |links|, |rechts|, |unten|, |oben| of a view proved free of
// floating-point errors (derivation at SchnellwegSicher).
inline constexpr long double SichereSchranke = 1e1000L;

// True when no operation of the whole drawing (steps, grid walk, iterations
// of all (W + 1) x (H + 1) points) can overflow, be invalid or divide by zero,
// so that the flags need no checks: W, H >= 1 and all four bounds finite and
// at most SichereSchranke in size.
bool SchnellwegSicher(const Zeichenparameter& p, int W, int H);

// The step counts of the visible grid points, for a view with
// SchnellwegSicher and p.itermax >= 1: entry (H - zeile) * W + spalte holds
// anzahl of the point of grid row zeile (1 .. H) and column spalte
// (0 .. W - 1), i.e. picture row-major order; gefangen is anzahl == itermax.
// The grid values are those of the accumulated walk of ZeichnenEinfach.
// Throws Parameterfehler for an unknown type.
std::vector<std::int32_t> ZaehleSichtbar(const Zeichenparameter& p, Funktionstyp typ, int W, int H,
                                         Zeichenwerk& werk);

// The same into anzahl (resized to W * H), calling zeileFertig(zeile) on the
// calling thread for zeile = 1 .. H in this order, each as soon as that grid
// row's counts are in anzahl, while the workers count the rows above. A
// stop of halt ends the counting with Zeichenabbruch (Zeichenwerk::Verteile).
void ZaehleSichtbar(const Zeichenparameter& p, Funktionstyp typ, int W, int H, Zeichenwerk& werk,
                    std::vector<std::int32_t>& anzahl, const std::function<void(int)>& zeileFertig,
                    std::stop_token halt = {});

// A band of grid rows zeileVon .. zeileBis (1 <= zeileVon <= zeileBis <= H)
// of the W x H drawing: anzahl (resized to W * (zeileBis - zeileVon + 1))
// holds the point of grid row zeile and column spalte at
// (zeileBis - zeile) * W + spalte, with the values of the whole drawing;
// zeileFertig(zeile) follows for zeile = zeileVon .. zeileBis in this order;
// halt as above.
void ZaehleBand(const Zeichenparameter& p, Funktionstyp typ, int W, int H, int zeileVon,
                int zeileBis, Zeichenwerk& werk, std::vector<std::int32_t>& anzahl,
                const std::function<void(int)>& zeileFertig, std::stop_token halt = {});

// For the views without SchnellwegSicher: counts grid rows 0 .. H, columns
// 0 .. W, on werk's threads with the floating-point flags checked after every
// point, and calls zeileFertig(zeile) as above for the visible rows before the
// first row that raised a flag, or whose step to the next row did. Returns
// that row (H + 1 when there is none): from its start on ZeichnenEinfachAb
// draws the rest. Returns 0 at once for non-finite bounds or W, H < 1; halt
// as above.
int ZaehleSichtbarGeprueft(const Zeichenparameter& p, Funktionstyp typ, int W, int H,
                           Zeichenwerk& werk, std::vector<std::int32_t>& anzahl,
                           const std::function<void(int)>& zeileFertig, std::stop_token halt = {});

} // namespace fraktal
