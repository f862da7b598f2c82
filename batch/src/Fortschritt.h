#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace fraktal::stapel {

// One line on a terminal, rewritten in place at most ten times a second:
// percent, rows done, time so far and time left. Silent when not active.
class Fortschritt {
public:
    Fortschritt(std::ostream& ausgabe, bool aktiv, std::int64_t zeilenGesamt);

    // The frame being drawn, shown before the figures (0: a single picture).
    void Bild(int nummer, int anzahl);

    // One more row is done.
    void Zeile();

    // The last line, with its line break.
    void Ende();

private:
    void Zeige();

    using Uhr = std::chrono::steady_clock;

    std::ostream& ausgabe_;
    bool aktiv_;
    std::int64_t gesamt_;
    std::int64_t fertig_ = 0;
    std::string bild_;
    Uhr::time_point beginn_;
    Uhr::time_point gezeigt_;
    std::size_t laenge_ = 0; // of the line shown, for blanking a longer one
};

} // namespace fraktal::stapel
