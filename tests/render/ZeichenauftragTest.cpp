#include "fraktal/Zeichenauftrag.h"

#include "fraktal/Fehler.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"
#include "pruef/Aufzeichnung.h"
#include "pruef/Renderer.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace fraktal {
namespace {

using pruef::Aufzeichnung;
using pruef::GemeinsamesWerk;
using namespace std::chrono_literals;

// Long enough for any loaded machine.
constexpr auto Geduld = 600s;

struct Auftragsfall : pruef::Ansichtsfall {
    int W;
    int H;
    const char* fehler; // message of the reference's error, or nullptr
};

// The writes of the plain loop and, if it throws, its message.
struct Referenz {
    explicit Referenz(const Auftragsfall& f) : bild(f.W, f.H)
    {
        try {
            ZeichnenEinfach(f.Parameter(), f.typ, bild);
        } catch (const Fehler& e) {
            fehler = e.what();
        }
    }
    Aufzeichnung bild;
    std::optional<std::string> fehler;
};

class AuftragWieEinfach : public testing::TestWithParam<Auftragsfall> { };

// Handed over bit by bit in many small steps while it runs, the job makes
// the same writes in the same order as the plain loop, errors included.
TEST_P(AuftragWieEinfach, SameWritesInTheSameOrder)
{
    const Auftragsfall& f = GetParam();
    const Referenz soll(f);
    Aufzeichnung ist(f.W, f.H);
    std::atomic<int> meldungen{0};
    std::optional<Zeichenauftrag> auftrag;
    auftrag.emplace(f.Parameter(), f.typ, f.W, f.H, GemeinsamesWerk(), [&] { ++meldungen; });
    int zeilen = 0;
    for (bool ende = false; !ende;) {
        ende = auftrag->Beendet();
        const int jetzt = auftrag->Uebertrage(ist);
        EXPECT_GE(jetzt, zeilen);
        // Whole rows while it runs; a failed one adds the pixels before
        // its error.
        if (!ende) {
            EXPECT_EQ(ist.Folge().size(), static_cast<std::size_t>(jetzt) * f.W);
        }
        zeilen = jetzt;
    }
    EXPECT_TRUE(ist.Folge() == soll.bild.Folge());
    if (soll.fehler) {
        EXPECT_THROW(auftrag->PruefeFehler(), Gleitkommafehler);
        try {
            auftrag->PruefeFehler();
        } catch (const Fehler& e) {
            EXPECT_EQ(std::string(e.what()), *soll.fehler);
        }
    } else {
        EXPECT_NO_THROW(auftrag->PruefeFehler());
        EXPECT_EQ(auftrag->FertigeZeilen(), f.H);
    }
    // The end is reported once, by the time the job is gone.
    auftrag.reset();
    EXPECT_EQ(meldungen.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, AuftragWieEinfach,
    testing::Values(Auftragsfall{{"Grad2Standard", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L,
                                  200},
                                 160,
                                 120,
                                 nullptr},
                    Auftragsfall{{"ExponentialGespiegelt", Funktionstyp::Exponential, 2.5L, -1.5L,
                                  1.5L, -1.5L, 100},
                                 80,
                                 60,
                                 nullptr},
                    // Beyond the fast path's bound the plain loop draws, and it fails
                    // in the middle of the picture: the bottom rows stay.
                    Auftragsfall{{"UeberlaufMittendrin", Funktionstyp::Grad2, -1.0L, 1.0L, -1e2400L,
                                  1e2470L, 50},
                                 40,
                                 30,
                                 "Gleitkommaüberlauf"},
                    Auftragsfall{{"UeberlaufSofort", Funktionstyp::Grad2, 1e4000L, 1e4001L, 1e4000L,
                                  1e4001L, 50},
                                 8,
                                 6,
                                 "Gleitkommaüberlauf"}),
    pruef::Zeilenname<Auftragsfall>);

// Drawings of hours, whose points creep past a parabolic fixed point and
// then escape, so that neither cycle detection nor an interior proof
// shortens them. Just beyond the cusp of the main cardioid,
// c = -1/4 - 1e-16: z^2 - c takes about pi / sqrt(1e-16) steps, some 3e8.
// Just below c = 1 for e^z - c, where e^z = z + c has a double root at 0:
// about pi sqrt(2 / 1e-16) steps, some 4e8.
struct Langerfall {
    const char* name;
    Funktionstyp typ;
    long double c;
};

void PrintTo(const Langerfall& f, std::ostream* os) { *os << f.name; }

Zeichenparameter Stundenlang(long double c)
{
    return pruef::Ansicht(c - 1e-18L, c, -1e-18L, 1e-18L, 2'000'000'000);
}

Zeichenparameter Stundenlang() { return Stundenlang(-0.25L - 1e-16L); }

class Abbruch : public testing::TestWithParam<Langerfall> { };

// Cancelled on a drawing of hours, once the workers are inside its first
// points: it ends soon, without error, and what it hands over is whole
// rows, bottom row first.
TEST_P(Abbruch, CancelEndsWithWholeRows)
{
    const Zeichenparameter p = Stundenlang(GetParam().c);
    constexpr int W = 40;
    constexpr int H = 30;
    Aufzeichnung ist(W, H);
    Zeichenauftrag auftrag(p, GetParam().typ, W, H, GemeinsamesWerk());
    std::this_thread::sleep_for(50ms);
    auftrag.Abbrechen();
    EXPECT_TRUE(auftrag.Abgebrochen());
    ASSERT_TRUE(auftrag.Warte(Geduld));
    EXPECT_NO_THROW(auftrag.PruefeFehler());
    const int zeilen = auftrag.Uebertrage(ist);
    EXPECT_LT(zeilen, H);
    EXPECT_EQ(ist.Folge().size(), static_cast<std::size_t>(zeilen) * W);
    for (std::size_t k = 0; k < ist.Folge().size(); ++k)
        EXPECT_EQ(ist.Folge()[k].y, H - 1 - static_cast<int>(k / W));
}

INSTANTIATE_TEST_SUITE_P(Stundenlang, Abbruch,
                         testing::Values(Langerfall{"Grad2HinterDerSpitze", Funktionstyp::Grad2,
                                                    -0.25L - 1e-16L},
                                         Langerfall{"ExponentialVorDemDoppelpunkt",
                                                    Funktionstyp::Exponential, 1 - 1e-16L}),
                         pruef::Zeilenname<Langerfall>);

// The destructor of a running job cancels it and waits for its thread.
TEST(Zeichenauftrag, DestroyedWhileRunning)
{
    const Zeichenparameter p = Stundenlang();
    std::atomic<bool> beendet{false};
    {
        Zeichenauftrag auftrag(p, Funktionstyp::Grad2, 40, 30, GemeinsamesWerk(),
                               [&] { beendet = true; });
    }
    EXPECT_TRUE(beendet.load());
}

// The picture's memory goes back to the pool for the next job.
TEST(Zeichenauftrag, GivesThePicturesMemoryBackToThePool)
{
    Zeichenwerk werk(1);
    {
        Zeichenauftrag auftrag(pruef::Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 10), Funktionstyp::Grad2,
                               40, 30, werk);
        ASSERT_TRUE(auftrag.Warte(Geduld));
    }
    EXPECT_GE(werk.Bildpuffer().Nimm().capacity(), 40u * 30u);
}

} // namespace
} // namespace fraktal
