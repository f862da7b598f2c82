#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/Zeichnen.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using fraktal::Funktionstyp;

struct Fall : pruef::Ansichtsfall {
    int durchlaeufe; // drawings per renderer: fewer for the slow cases
};

constexpr Fall Faelle[] = {
    {"z2-default-100", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 100, 10},
    {"z2-default-1000", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 1000, 3},
    // Mostly the inside of a small copy: its fast drawing takes a tenth of a
    // second, which a single run leaves to the machine's noise.
    {"z2-boundary-1000", Funktionstyp::Grad2, 1.74L, 1.78L, -0.015L, 0.015L, 1000, 3},
    {"z2-seahorse-1000", Funktionstyp::Grad2, 0.73L, 0.77L, 0.085L, 0.115L, 1000, 1},
    {"z2-deep-10000", Funktionstyp::Grad2, 0.7436434L, 0.7436444L, 0.1318255L, 0.13182625L, 10000,
     1},
    // A small copy of period 4 with its bulbs: an eighth of the points lie
    // inside, and they make nearly all of the plain loop's steps.
    {"z2-minibrot-100000", Funktionstyp::Grad2, 1.9396L, 1.9436L, -0.0015L, 0.0015L, 100000, 1},
    {"z3-default-1000", Funktionstyp::Grad3, -1.5L, 2.5L, -1.5L, 1.5L, 1000, 1},
    {"z4-default-1000", Funktionstyp::Grad4, -1.5L, 2.5L, -1.5L, 1.5L, 1000, 1},
    {"z5-default-1000", Funktionstyp::Grad5, -1.5L, 2.5L, -1.5L, 1.5L, 1000, 1},
    {"z6-default-1000", Funktionstyp::Grad6, -1.5L, 2.5L, -1.5L, 1.5L, 1000, 1},
    {"exp-default-100", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 100, 3},
    {"exp-default-1000", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 1000, 1},
    // Beyond the fast path's proved bound: the workers check the flags.
    {"z2-wide-1e7", Funktionstyp::Grad2, 0, 1e1001L, -1.5L, 1.5L, 10000000, 1},
};

constexpr int Breite = 800;
constexpr int Hoehe = 600;

// Mean wall time of one drawing and the last picture drawn.
struct Messung {
    double ms = 0;
    std::vector<fraktal::Farbwert> bild;
};

struct Ergebnis {
    Messung einfach;
    Messung schnell;
};

template <typename Zeichner>
void Miss(benchmark::State& state, const Fall& f, Messung& m, Zeichner zeichne)
{
    const fraktal::Zeichenparameter p = f.Parameter();
    double summe = 0;
    int anzahl = 0;
    for (auto _ : state) {
        fraktal::Speicherziel ziel(Breite, Hoehe);
        const auto start = std::chrono::steady_clock::now();
        zeichne(p, f.typ, ziel);
        const auto ende = std::chrono::steady_clock::now();
        summe += std::chrono::duration<double, std::milli>(ende - start).count();
        ++anzahl;
        benchmark::DoNotOptimize(ziel.Pixel().data());
        m.bild = ziel.Pixel();
    }
    m.ms = anzahl > 0 ? summe / anzahl : 0;
}

void Registriere(const Fall& f, Ergebnis& e, fraktal::Zeichenwerk& werk)
{
    benchmark::RegisterBenchmark(
        (std::string(f.name) + "/plain").c_str(),
        [&f, &e](benchmark::State& s) { Miss(s, f, e.einfach, fraktal::ZeichnenEinfach); })
        ->Iterations(f.durchlaeufe)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        (std::string(f.name) + "/fast").c_str(),
        [&f, &e, &werk](benchmark::State& s) {
            Miss(s, f, e.schnell,
                 [&werk](const fraktal::Zeichenparameter& p, Funktionstyp typ,
                         fraktal::Pixelziel& ziel) { fraktal::Zeichnen(p, typ, ziel, werk); });
        })
        ->Iterations(f.durchlaeufe)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// The processor's name from /proc/cpuinfo, so that each result says where it
// was measured.
std::string Prozessor()
{
    std::ifstream info("/proc/cpuinfo");
    const std::string schluessel = "model name";
    for (std::string zeile; std::getline(info, zeile);)
        if (zeile.compare(0, schluessel.size(), schluessel) == 0) {
            const std::size_t wert = zeile.find_first_not_of(" \t:", schluessel.size());
            if (wert != std::string::npos)
                return zeile.substr(wert);
        }
    return "unknown";
}

void Zusammenfassung(const Ergebnis (&ergebnisse)[std::size(Faelle)])
{
    std::printf("\n");
    for (std::size_t i = 0; i < std::size(Faelle); ++i) {
        const Ergebnis& e = ergebnisse[i];
        if (e.einfach.bild.empty() || e.schnell.bild.empty())
            continue; // filtered out
        const bool gleich = e.einfach.bild == e.schnell.bild;
        const double verhaeltnis = e.schnell.ms > 0 ? e.einfach.ms / e.schnell.ms : 0;
        std::printf("%s: plain %.0f ms, fast %.0f ms, %.2fx, %s\n", Faelle[i].name, e.einfach.ms,
                    e.schnell.ms, verhaeltnis, gleich ? "identical" : "DIFFERENT");
    }
}

} // namespace

int main(int argc, char** argv)
{
    fraktal::Zeichenwerk werk;
    Ergebnis ergebnisse[std::size(Faelle)];
    for (std::size_t i = 0; i < std::size(Faelle); ++i)
        Registriere(Faelle[i], ergebnisse[i], werk);

    std::printf("CPU: %s\n", Prozessor().c_str());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Zusammenfassung(ergebnisse);
    return 0;
}
