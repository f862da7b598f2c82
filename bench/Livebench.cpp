// The live window's cost on a drawing against drawing into memory, how
// soon a cancelled drawing stops, and how soon a wheel notch shows its
// preview and its picture. Measured, printed, not asserted.

#include "Ansichtsverwaltung.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Meldungen.h"
#include "Unit1.h"
#include "Zeichenlauf.h"

#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenauftrag.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/Zeichnen.h"
#include "pruef/Ansicht.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using fraktal::Funktionstyp;

// A view case plus how many times MissAufwand draws it.
struct Fall : pruef::Ansichtsfall {
    // Counts are odd (7, 5, 5), so Median picks a real middle value.
    int durchlaeufe;
};

constexpr Fall Faelle[] = {
    {{"z2-default-1000", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 1000}, 7},
    {{"z2-seahorse-800", Funktionstyp::Grad2, 0.73L, 0.77L, 0.085L, 0.115L, 800}, 5},
    {{"exp-default-300", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 300}, 5},
};

// Takes the vector by value because it sorts it. Needs at least one value; for an even size it
// returns the upper middle, so four values give the third smallest.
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
    // Nanoseconds over 1e6 give milliseconds with fractions: 2,500,000 ns prints as 2.5 ms.
    return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
}

// Memory and window drawings alternate, so that a load on the machine hits
// both alike.
void MissAufwand(QWidget& fenster, Bildfeld& bild, fraktal::Zeichenwerk& werk)
{
    std::printf("%-18s %10s %10s %8s\n", "Fall", "Speicher", "Fenster", "Aufwand");
    for (const Fall& f : Faelle) {
        const fraktal::Zeichenparameter p = f.Parameter();
        // One Zeichenlauf per case, reused for all of that case's window drawings.
        Zeichenlauf lauf(fenster, werk);
        std::vector<double> speicher;
        std::vector<double> live;
        for (int i = 0; i < f.durchlaeufe; ++i) {
            // A fresh memory target per run, sized like the window's picture so both sides colour
            // the same pixels.
            fraktal::Speicherziel ziel(bild.Breite(), bild.Hoehe());
            speicher.push_back(Millisekunden([&] { fraktal::Zeichnen(p, f.typ, ziel, werk); }));
            live.push_back(Millisekunden([&] { lauf.Zeichne(p, f.typ, bild); }));
        }
        const double s = Median(speicher);
        const double l = Median(live);
        // The window's extra time in percent: 110 ms live against 100 ms in memory prints +10.0 %.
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
    // A moderate view with a huge itermax, and the view whose single point alone takes seconds.
    const Abbruchfall faelle[] = {
        {"z2-default-1e7", pruef::Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 10'000'000)},
        {"z2-cusp-2e9", Stundenlang()},
    };
    std::printf("\n%-18s %12s %12s\n", "Abbruch", "Median", "längster");
    for (const Abbruchfall& f : faelle) {
        std::vector<double> zeiten;
        // The five delays let the cancel arrive at different stages of the drawing.
        for (const int nach : {300, 700, 1100, 1500, 1900}) {
            // Built anew for each delay; the sleep sets how long after its construction Abbrechen
            // comes.
            fraktal::Zeichenauftrag auftrag(f.p, Funktionstyp::Grad2, 800, 600, werk);
            std::this_thread::sleep_for(std::chrono::milliseconds(nach));
            zeiten.push_back(Millisekunden([&] {
                auftrag.Abbrechen();
                // Ten minutes only bounds the wait; the measured time is how long the stop really
                // took.
                auftrag.Warte(std::chrono::minutes(10));
            }));
        }
        std::printf("%-18s %9.1f ms %9.1f ms\n", f.name, Median(zeiten),
                    *std::max_element(zeiten.begin(), zeiten.end()));
    }
}

// Meldungen that ignores help texts and sends error texts to stderr.
class Stumm final : public Meldungen {
public:
    void ZeigeHilfe(const QString&) override { }
    void ZeigeFehler(const QString& text) override
    {
        std::fprintf(stderr, "Fehler: %s\n", qPrintable(text));
    }
};

// The time of the picture's first paint after the clock started.
class Erstes final : public QObject {
public:
    // The filter sees the picture's events from construction until the destructor removes it.
    explicit Erstes(QObject& bild, const QElapsedTimer& uhr) : bild_(bild), uhr_(uhr)
    {
        bild_.installEventFilter(this);
    }
    ~Erstes() override { bild_.removeEventFilter(this); }
    // -1 until a paint is seen; a notch whose loop ends without a paint records -1.
    double ms = -1;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint && ms < 0)
            ms = static_cast<double>(uhr_.nsecsElapsed()) / 1e6;
        // Returning false lets the paint still reach the picture.
        return false;
    }

private:
    QObject& bild_;
    const QElapsedTimer& uhr_;
};

// From a notch (the wheel event sent to the picture) to the preview's
// paint, and to the end of its drawing, which the handler waits for. The
// notches go in and out in turn about the same pixel, so the view stays.
void MissRad()
{
    struct Radfall {
        const char* name;
        const char* links;
        const char* rechts;
        const char* unten;
        const char* oben;
        const char* itermax;
    };
    const Radfall faelle[] = {
        {"Startansicht-100", "-1.5", "2.5", "-1.5", "1.5", "100"},
        {"Rand-Seepferd-800", "0.73", "0.77", "0.085", "0.115", "800"},
    };
    std::printf("\n%-18s %14s %14s\n", "Raste", "Vorschau", "Bild fertig");
    for (const Radfall& f : faelle) {
        // A fresh window per case; the lambda attaches an Ansichtsverwaltung to it.
        TGrafik_Test fenster(std::make_unique<Stumm>(), ".",
                             [](TGrafik_Test& t) { new Ansichtsverwaltung(t); });
        fenster.show();
        // Lets the shown window handle its pending events before the edits are filled.
        QCoreApplication::processEvents();
        const auto setze = [&](const char* name, const char* text) {
            fenster.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
        };
        setze("linksEdit", f.links);
        setze("rechtsEdit", f.rechts);
        setze("untenEdit", f.unten);
        setze("obenEdit", f.oben);
        setze("itermaxEdit", f.itermax);
        // Start draws the view given in the edits, the base about which the notches zoom.
        fenster.findChild<Bitknopf*>(QStringLiteral("Start"))->click();
        auto* bild = fenster.findChild<Bildfeld*>(QStringLiteral("Bild"));
        std::vector<double> vorschau;
        std::vector<double> fertig;
        for (int i = 0; i < 10; ++i) {
            const QPointF stelle(333, 222);
            // An angle delta of ±120 is one wheel notch. Even i goes one way and odd i back, so
            // after ten notches the view is where it began.
            QWheelEvent rad(stelle, bild->mapToGlobal(stelle), QPoint(),
                            QPoint(0, i % 2 == 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
            QElapsedTimer uhr;
            // Built before uhr starts, which is harmless: the filter reads uhr only at a paint,
            // after start.
            const Erstes erstes(*bild, uhr);
            uhr.start();
            // sendEvent delivers at once, so the handler's work for the notch runs inside this
            // call.
            QCoreApplication::sendEvent(bild, &rad);
            // Waits in 5 ms slices while the window reports busy, so fertig includes the whole
            // drawing.
            while (fenster.Beschaeftigt())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            fertig.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
            vorschau.push_back(erstes.ms);
        }
        // Preview time gets two decimals, finished time one.
        std::printf("%-18s %11.2f ms %11.1f ms\n", f.name, Median(vorschau), Median(fertig));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    QWidget fenster;
    // Room for the 800 x 600 picture at offset 10 plus a margin.
    fenster.resize(820, 620);
    auto* bild = new Bildfeld(&fenster);
    bild->setGeometry(10, 10, 800, 600);
    fenster.show();
    // Shared by MissAufwand and MissAbbruch; MissRad builds its own windows.
    fraktal::Zeichenwerk werk;
    std::printf("%u Arbeiter, Bild %d x %d\n\n", werk.Arbeiter(), bild->Breite(), bild->Hoehe());
    // Throughput first, then cancellation, then the wheel.
    MissAufwand(fenster, *bild, werk);
    MissAbbruch(werk);
    MissRad();
    return 0;
}
