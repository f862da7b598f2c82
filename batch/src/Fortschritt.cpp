/*
 * Counts finished rows and redraws a single terminal line in place with '\r', throttled by the
 * time of the last drawing. Zeile counts a row and redraws only when at least Abstand has passed.
 * Ende always redraws and ends the line. Bild only changes the prefix used at the next redraw.
 */
#include "Fortschritt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace fraktal::stapel {

namespace {

constexpr auto Abstand = std::chrono::milliseconds(100);

std::string Dauer(double sekunden)
{
    // Rounds to whole seconds and treats negatives as 0. For example, 3725 s gives "1:02:05" and
    // 125 s gives "2:05".
    const long s = std::lround(std::max(sekunden, 0.0));
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

} // namespace

Fortschritt::Fortschritt(std::ostream& ausgabe, bool aktiv, std::int64_t zeilenGesamt)
    : ausgabe_(ausgabe)
    , aktiv_(aktiv)
    , gesamt_(std::max<std::int64_t>(zeilenGesamt, 1))
    , beginn_(Uhr::now())
    , gezeigt_(beginn_)
{
    if (aktiv_)
        Zeige();
}

void Fortschritt::Bild(int nummer, int anzahl)
{
    // Frame 0 clears the prefix.
    bild_ = nummer == 0 ? std::string()
                        : "Bild " + std::to_string(nummer) + "/" + std::to_string(anzahl) + "  ";
}

void Fortschritt::Zeile()
{
    ++fertig_;
    if (aktiv_ && Uhr::now() - gezeigt_ >= Abstand)
        Zeige();
}

void Fortschritt::Ende()
{
    if (!aktiv_)
        return;
    Zeige();
    ausgabe_ << '\n' << std::flush;
}

void Fortschritt::Zeige()
{
    const auto jetzt = Uhr::now();
    gezeigt_ = jetzt;
    const double vergangen = std::chrono::duration<double>(jetzt - beginn_).count();
    const double anteil = static_cast<double>(fertig_) / static_cast<double>(gesamt_);
    std::string zeile = bild_ + std::to_string(static_cast<int>(anteil * 100)) + " %  "
        + std::to_string(fertig_) + " von " + std::to_string(gesamt_) + " Zeilen  "
        + Dauer(vergangen) + " vergangen";
    // The time left scales the time so far by the share done. For example, 30 s for a quarter of
    // the rows gives 120 s in all, so 90 s remain. With no row done there is no estimate.
    if (fertig_ > 0)
        zeile += ", noch " + Dauer(vergangen / anteil - vergangen);
    const std::size_t laenge = zeile.size();
    // A shorter line is padded with blanks to the previous length, so no characters of the old
    // line remain after '\r'.
    if (laenge < laenge_)
        zeile.append(laenge_ - laenge, ' ');
    laenge_ = laenge;
    ausgabe_ << '\r' << zeile << std::flush;
}

} // namespace fraktal::stapel
