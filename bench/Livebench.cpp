// The live window's cost on a drawing against drawing into memory, and how
// soon a cancelled drawing stops. Measured, printed, not asserted.

#include "Bildfeld.h"
#include "Zeichenlauf.h"

#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenauftrag.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/Zeichnen.h"
#include "pruef/Ansicht.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using fraktal::Funktionstyp;

struct Fall : pruef::Ansichtsfall {
    int durchlaeufe;
};

constexpr Fall Faelle[] = {
    {{"z2-default-1000", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 1000}, 7},
    {{"z2-seahorse-800", Funktionstyp::Grad2, 0.73L, 0.77L, 0.085L, 0.115L, 800}, 5},
    {{"exp-default-300", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 300}, 5},
};

double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

template <typename F>
double Millisekunden(F&& f)
{
    QElapsedTimer uhr;
    uhr.start();
    f();
    return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
}

// Memory and window drawings alternate, so that a load on the machine hits
// both alike.
void MissAufwand(QWidget& fenster, Bildfeld& bild, fraktal::Zeichenwerk& werk)
{
    std::printf("%-18s %10s %10s %8s\n", "Fall", "Speicher", "Fenster", "Aufwand");
    for (const Fall& f : Faelle) {
        const fraktal::Zeichenparameter p = f.Parameter();
        Zeichenlauf lauf(fenster, werk);
        std::vector<double> speicher;
        std::vector<double> live;
        for (int i = 0; i < f.durchlaeufe; ++i) {
            fraktal::Speicherziel ziel(bild.Breite(), bild.Hoehe());
            speicher.push_back(Millisekunden([&] { fraktal::Zeichnen(p, f.typ, ziel, werk); }));
            live.push_back(Millisekunden([&] { lauf.Zeichne(p, f.typ, bild); }));
        }
        const double s = Median(speicher);
        const double l = Median(live);
        std::printf("%-18s %8.1f ms %8.1f ms %+7.1f %%\n", f.name, s, l, 100.0 * (l / s - 1.0));
    }
}

// c = -1/4 - 1e-18 at the start of a row: that point alone takes seconds.
fraktal::Zeichenparameter Stundenlang()
{
    return pruef::Ansicht(-0.25L - 1e-18L, 3.75L, -1198.0L, 2.0L, 2'000'000'000);
}

// From Abbrechen to the end of the drawing's thread (its workers stopped).
void MissAbbruch(fraktal::Zeichenwerk& werk)
{
    struct Abbruchfall {
        const char* name;
        fraktal::Zeichenparameter p;
    };
    const Abbruchfall faelle[] = {
        {"z2-default-1e7", pruef::Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 10'000'000)},
        {"z2-cusp-2e9", Stundenlang()},
    };
    std::printf("\n%-18s %12s %12s\n", "Abbruch", "Median", "längster");
    for (const Abbruchfall& f : faelle) {
        std::vector<double> zeiten;
        for (const int nach : {300, 700, 1100, 1500, 1900}) {
            fraktal::Zeichenauftrag auftrag(f.p, Funktionstyp::Grad2, 800, 600, werk);
            std::this_thread::sleep_for(std::chrono::milliseconds(nach));
            zeiten.push_back(Millisekunden([&] {
                auftrag.Abbrechen();
                auftrag.Warte(std::chrono::minutes(10));
            }));
        }
        std::printf("%-18s %9.1f ms %9.1f ms\n", f.name, Median(zeiten),
                    *std::max_element(zeiten.begin(), zeiten.end()));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.resize(820, 620);
    auto* bild = new Bildfeld(&fenster);
    bild->setGeometry(10, 10, 800, 600);
    fenster.show();
    fraktal::Zeichenwerk werk;
    std::printf("%u Arbeiter, Bild %d x %d\n\n", werk.Arbeiter(), bild->Breite(), bild->Hoehe());
    MissAufwand(fenster, *bild, werk);
    MissAbbruch(werk);
    return 0;
}
