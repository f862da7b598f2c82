#pragma once

#include "fraktal/Anzahlbild.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zeichenparameter.h"

#include <cstdint>
#include <optional>

// The step counts of the window's last finished drawing and what they were
// counted from. A Start whose bounds, function type, itermax and picture
// size are those colours these counts again instead of counting anew: the
// picture and the writes are those of a whole drawing (a drawing of the
// same view is determined by exactly these and cannot fail where this one
// finished), only no point is iterated.
class Farbvorrat {
public:
    // What the counts of a picture depend on: the exact bound texts (the
    // extended bounds are read from them), the type, itermax, the size.
    struct Zaehlung {
        fraktal::Grenztexte grenzen;
        fraktal::Funktionstyp typ;
        std::int32_t itermax;
        int breite;
        int hoehe;

        bool operator==(const Zaehlung&) const = default;
    };

    // When counts of zaehlung are kept: writes into ziel what a finished
    // drawing of p would have written (fraktal::FaerbeWieGezeichnet) and
    // returns true. Otherwise forgets what it kept (the drawing that
    // follows replaces the picture) and returns false.
    bool FaerbeWennGezaehlt(const Zaehlung& zaehlung, const fraktal::Zeichenparameter& p,
                            fraktal::Pixelziel& ziel);

    // A drawing of zaehlung has finished with these counts: they are kept,
    // and the picture gets its final colours (fraktal::FaerbeNach).
    void Gezeichnet(const Zaehlung& zaehlung, fraktal::Anzahlbild anzahlen,
                    const fraktal::Zeichenparameter& p, fraktal::Pixelziel& ziel);

private:
    struct Eintrag {
        Zaehlung zaehlung;
        fraktal::Anzahlbild anzahlen;
    };
    std::optional<Eintrag> letzte_;
};
