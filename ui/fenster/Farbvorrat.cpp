/*
 * Keeps at most one set of counts. FaerbeWennGezaehlt recolours from it when the Zaehlung matches,
 * and Gezeichnet replaces it after each finished drawing.
 */
#include "Farbvorrat.h"

#include <cstddef>
#include <utility>

bool Farbvorrat::FaerbeWennGezaehlt(const Zaehlung& zaehlung, const fraktal::Zeichenparameter& p,
                                    fraktal::Pixelziel& ziel)
{
    if (!letzte_ || letzte_->zaehlung != zaehlung) {
        letzte_.reset();
        return false;
    }
    fraktal::FaerbeWieGezeichnet(p, letzte_->anzahlen, ziel);
    return true;
}

void Farbvorrat::Gezeichnet(const Zaehlung& zaehlung, fraktal::Anzahlbild anzahlen,
                            const fraktal::Zeichenparameter& p, fraktal::Pixelziel& ziel)
{
    letzte_.reset();
    // Only counts with one entry per pixel are kept: for 800 x 600 the vector must hold exactly
    // 480000. Otherwise nothing is kept, and the final colouring is skipped as well.
    const bool ganz = anzahlen.breite == zaehlung.breite && anzahlen.hoehe == zaehlung.hoehe
        && anzahlen.anzahl.size()
            == static_cast<std::size_t>(zaehlung.breite) * static_cast<std::size_t>(zaehlung.hoehe);
    if (!ganz)
        return;
    letzte_ = Eintrag{zaehlung, std::move(anzahlen)};
    fraktal::FaerbeNach(p, letzte_->anzahlen, ziel);
}
