#pragma once

#include "Folge.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Zeichenparameter.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace fraktal::stapel {

// A zoom sequence: frames 1 .. anzahl towards ziel, of which von .. bis are
// drawn.
struct Folgeauftrag {
    Grenzen ziel;
    int anzahl;
    int von;
    int bis;
};

// What the command line asks for.
struct Auftrag {
    bool hilfe = false;
    bool version = false;
    Zeichenparameter p;
    Funktionstyp typ = Funktionstyp::Grad2; // that of the start picture
    int breite = 0;
    int hoehe = 0;
    QString ausgabe;
    std::optional<Folgeauftrag> folge;
    bool still = false;
};

// Largest width and height: the PNG limit of this program's files.
inline constexpr int Groesstes = 65535;

// Reads the arguments (without the program name). Unset values are those of
// the start picture. Throws Befehlsfehler, or the engine's conversion and
// parameter errors, for anything it cannot carry out.
Auftrag LiesBefehlszeile(const QStringList& argumente);

// True when name (without its dashes) is one of the options read here.
bool IstOption(const QString& name);

// The usage text, German.
QString Hilfetext(const QString& programm);

} // namespace fraktal::stapel
