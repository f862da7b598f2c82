// Deep views, 800 x 600: the deep renderer's time against direct MPFR
// iteration of the same pixels. The direct side is measured on a sample of
// rows (on all cores, as the deep renderer runs) and extrapolated to the
// whole picture; its counts are compared with the deep renderer's.

#include "fraktal/Funktionstyp.h"
#include "fraktal/Tiefzeichnen.h"
#include "fraktal/Zeichenwerk.h"
#include "pruef/Tieforakel.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using fraktal::Funktionstyp;

struct Tieffall {
    const char* name;
    Funktionstyp typ;
    const char* re; // centre, nullptr: the antenna's tip (pruef::tief::SpitzeRe)
    const char* im;
    int breitenexponent; // width 10^-breitenexponent
    std::int32_t itermax;
    int probezeilen; // rows of the direct sample
};

// Spirals about the preperiodic point c = -i of z^2 (see
// pruef::tief::SpitzeRe), and the tip of z^4's antenna; itermax well above
// the counts of the picture's edge.
const Tieffall Faelle[] = {
    {"tief-z2-spirale-1e20", Funktionstyp::Grad2, "0", "-1", 20, 2000, 6},
    {"tief-z2-spirale-1e50", Funktionstyp::Grad2, "0", "-1", 50, 3000, 6},
    {"tief-z2-spirale-1e100", Funktionstyp::Grad2, "0", "-1", 100, 5000, 4},
    {"tief-z2-spirale-1e300", Funktionstyp::Grad2, "0", "-1", 300, 10000, 3},
    {"tief-z2-spirale-1e1000", Funktionstyp::Grad2, "0", "-1", 1000, 30000, 2},
    {"tief-z4-spitze-1e300", Funktionstyp::Grad4, nullptr, "0", 300, 10000, 3},
    // The widths and itermax of the peer figures.
    {"tief-z2-spirale-1e21-itermax1e5", Funktionstyp::Grad2, "0", "-1", 21, 100000, 4},
    {"tief-z2-spirale-1e50-itermax1e4", Funktionstyp::Grad2, "0", "-1", 50, 10000, 4},
    {"tief-z2-spirale-1e100-itermax5e4", Funktionstyp::Grad2, "0", "-1", 100, 50000, 3},
    {"tief-z2-spirale-1e300-itermax2e5", Funktionstyp::Grad2, "0", "-1", 300, 200000, 2},
    {"tief-z2-spirale-1e1000-itermax2e6", Funktionstyp::Grad2, "0", "-1", 1000, 2000000, 1},
    // About a point of the seahorse valley, given to 16 digits.
    {"tief-z2-seepferdchen-1e30-itermax1e5", Funktionstyp::Grad2, "0.7436438870371587",
     "0.1318259042053120", 30, 100000, 2},
    // Past the extended range: differences as Weitzahlen.
    {"tief-z2-spirale-1e10000-itermax1e5", Funktionstyp::Grad2, "0", "-1", 10000, 100000, 1},
    // Every pixel inside: each runs the whole itermax.
    {"tief-z2-innen-1e100-itermax2e5", Funktionstyp::Grad2, "0.1", "0.1", 100, 200000, 1},
};

constexpr int Breite = 800;
constexpr int Hoehe = 600;

double Sekunden(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct Direkt {
    double sekunden; // for the whole picture, extrapolated
    int verschieden; // sampled pixels whose count differs
};

// Rows r = k H / probezeilen of the picture by pruef::tief::Iteration at
// the oracle's precision, pixel by pixel on all cores.
Direkt MissDirekt(const Tieffall& f, const pruef::tief::Grenzen& g,
                  const std::vector<std::int32_t>& tief)
{
    const long bits = pruef::tief::NoetigeBits(g, Breite, Hoehe);
    const int pixel = f.probezeilen * Breite;
    std::atomic<int> naechstes{0};
    std::atomic<int> verschieden{0};
    const auto arbeite = [&] {
        for (int k = naechstes++; k < pixel; k = naechstes++) {
            const int r = (k / Breite) * Hoehe / f.probezeilen;
            const int i = k % Breite;
            const pruef::tief::Ergebnis e = pruef::tief::Iteration(
                g, Breite, Hoehe, i, r, static_cast<int>(f.typ), f.itermax, bits);
            if (e.anzahl
                != tief[static_cast<std::size_t>(r) * Breite + static_cast<std::size_t>(i)])
                ++verschieden;
        }
    };
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back(arbeite);
    for (std::thread& t : threads)
        t.join();
    const double s = Sekunden(std::chrono::steady_clock::now() - start);
    return {s * Hoehe / f.probezeilen, verschieden.load()};
}

void Miss(const Tieffall& f, fraktal::Zeichenwerk& werk, bool direkt)
{
    const int grad = static_cast<int>(f.typ) + 1;
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt(
        f.re != nullptr ? f.re : pruef::tief::SpitzeRe(grad), f.im, f.breitenexponent);
    const auto start = std::chrono::steady_clock::now();
    fraktal::Tiefzeichner zeichner({g.links, g.rechts, g.unten, g.oben}, f.typ, f.itermax, Breite,
                                   Hoehe);
    const auto referenz = std::chrono::steady_clock::now();
    std::vector<std::int32_t> anzahl(static_cast<std::size_t>(Breite) * Hoehe);
    zeichner.Zaehle(0, Hoehe, werk, anzahl);
    const auto ende = std::chrono::steady_clock::now();
    const double tiefS = Sekunden(ende - start);
    std::int64_t summe = 0;
    for (const std::int32_t n : anzahl)
        summe += n;
    const fraktal::Tiefstatistik st = zeichner.Statistik();
    const Direkt d = direkt ? MissDirekt(f, g, anzahl) : Direkt{0, 0};
    std::printf(
        "%s (itermax %d, %ld bits, mean count %.0f): deep %.0f ms (reference %.0f ms), "
        "direct MPFR %.0f ms (extrapolated from %d of %d rows), %.1fx, balls %.3f %%, "
        "certified skips %.1f %% of the steps (table %.0f MB, reference %.0f MB), sampled "
        "pixels %s\n",
        f.name, f.itermax, st.bits, static_cast<double>(summe) / static_cast<double>(anzahl.size()),
        tiefS * 1000, Sekunden(referenz - start) * 1000, d.sekunden * 1000, f.probezeilen, Hoehe,
        d.sekunden / tiefS,
        100.0 * static_cast<double>(st.nachgerechnet) / static_cast<double>(anzahl.size()),
        st.schritte == 0
            ? 0.0
            : 100.0 * static_cast<double>(st.gesprungen) / static_cast<double>(st.schritte),
        static_cast<double>(st.tabellenbytes) / 1e6, static_cast<double>(st.referenzbytes) / 1e6,
        d.verschieden == 0 ? "identical" : "DIFFERENT");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // tief_bench [name part] [--ohne-direkt]
    const std::string nur = argc > 1 ? argv[1] : "";
    const bool direkt = !(argc > 2 && std::string(argv[2]) == "--ohne-direkt");
    fraktal::Zeichenwerk werk;
    std::printf("deep views, %d x %d, %u workers\n", Breite, Hoehe, werk.Arbeiter());
    for (const Tieffall& f : Faelle)
        if (nur.empty() || std::string(f.name).find(nur) != std::string::npos)
            Miss(f, werk, direkt);
    return 0;
}
