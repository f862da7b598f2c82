#pragma once

#include "Folge.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zeichenparameter.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace fraktal::stapel {

// A zoom sequence: frames 1 .. anzahl towards the bound texts zieltexte
// (ziel their extended values), of which von .. bis are drawn. tief: one of
// the two ends is too deep for the extended grid (RasterGenau), so the
// frames are formed in MPFR (Tieffolgebild), otherwise in 80 bits.
struct Folgeauftrag {
    Grenzen ziel;
    Grenztexte zieltexte;
    bool tief = false;
    int anzahl = 0;
    int von = 0;
    int bis = 0;
    std::optional<std::int32_t> bisItermax; // the last frame's itermax
};

// What the command line asks for.
struct Auftrag {
    bool hilfe = false;
    bool version = false;
    Zeichenparameter p;                     // its bounds are the extended values of texte
    Grenztexte texte;                       // the view's bounds, exactly
    Funktionstyp typ = Funktionstyp::Grad2; // that of the start picture
    int breite = 0;
    int hoehe = 0;
    QString ausgabe;
    QString anzahlen; // the count file (with the frame number for a sequence); empty: none
    std::optional<Folgeauftrag> folge;
    bool still = false;
};

// Largest width and height: the PNG limit of this program's files.
inline constexpr int Groesstes = 65535;

// Most frames of a zoom sequence: a frame number has at most 7 digits, far
// below what %d and a file name can take, and a folder of that many files
// is still workable (nine hours of video at 30 frames a second).
inline constexpr int MeisteBilder = 1000000;

// Reads the arguments (without the program name). Unset values are those of
// the start picture. Throws Befehlsfehler, or the engine's conversion and
// parameter errors, for anything it cannot carry out.
Auftrag LiesBefehlszeile(const QStringList& argumente);

// True when name (without its dashes) is one of the options read here.
bool IstOption(const QString& name);

// The usage text, German.
QString Hilfetext(const QString& programm);

} // namespace fraktal::stapel
