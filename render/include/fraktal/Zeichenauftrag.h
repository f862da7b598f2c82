#pragma once

#include "fraktal/Anzahlbild.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace fraktal {

class Zeichenwerk;

// One drawing in the background: Zeichnen on a copy of the settings, run on
// a std::jthread of its own (the points on werk's workers) into a buffer of the
// picture's size. The pixels are handed over to the real target by
// Uebertrage on the caller's thread, in the order Zeichnen wrote them (that
// of ZeichnenEinfach: bottom row first), so the target needs no thread
// safety and sees exactly the writes a direct Zeichnen would have made.
class Zeichenauftrag {
public:
    // beendet, when given, is called once on the drawing's thread when the
    // drawing has ended (finished, failed or cancelled); it must only hand
    // the news on (post an event), not touch the job.
    Zeichenauftrag(const Zeichenparameter& p, Funktionstyp typ, int breite, int hoehe,
                   Zeichenwerk& werk, std::function<void()> beendet = {});

    // Another renderer in Zeichnen's place: it must write every pixel of the
    // target once, in Zeichnen's order, and stop (Zeichenabbruch) once its
    // token asks.
    using Zeichnung = std::function<void(Pixelziel& ziel, Zeichenwerk& werk, std::stop_token halt)>;
    Zeichenauftrag(Zeichnung zeichnung, int breite, int hoehe, Zeichenwerk& werk,
                   std::function<void()> beendet = {});
    // Cancels and waits for the drawing's thread.
    ~Zeichenauftrag();

    Zeichenauftrag(const Zeichenauftrag&) = delete;
    Zeichenauftrag& operator=(const Zeichenauftrag&) = delete;

    int Breite() const { return breite_; }
    int Hoehe() const { return hoehe_; }

    // Picture rows whose every pixel is drawn, counted from the bottom row.
    int FertigeZeilen() const;

    // Writes the pixels drawn since the last call into ziel (of the job's
    // size): whole rows while the drawing runs, and once it has ended after
    // an error every pixel written before it; after a cancel only whole
    // rows. Returns the number of whole rows handed over so far.
    int Uebertrage(Pixelziel& ziel);

    // Asks the drawing to stop (a stop request to its thread, whose token
    // Zeichnen gets); returns at once. The reference loop stops before its
    // next pixel, the fast path hands no further row over and its workers
    // take no further row.
    void Abbrechen();
    bool Abgebrochen() const { return thread_.get_stop_token().stop_requested(); }

    // True once the drawing's thread is done with the picture.
    bool Beendet() const { return beendet_.load(std::memory_order_acquire); }

    // Waits at most dauer for the end; true if it has ended.
    bool Warte(std::chrono::milliseconds dauer);

    // After the end: rethrows the drawing's error (none after a cancel).
    void PruefeFehler() const;

    // After the end: the step counts the drawing gave with its pixels
    // (every one of them once it has finished), taken out of the job.
    Anzahlbild NimmAnzahlen();

private:
    class Puffer;

    void Laufe(const Zeichnung& zeichnung, Zeichenwerk& werk, const std::stop_token& halt);

    int breite_;
    int hoehe_;
    Zeichenwerk& werk_;
    std::vector<Farbwert> pixel_;             // picture row-major, written by the thread
    Anzahlbild anzahlen_;                     // written by the thread, read after the end
    std::atomic<std::size_t> geschrieben_{0}; // pixels written, in drawing order
    std::size_t uebertragen_ = 0;             // pixels handed over; caller's thread only
    std::atomic<bool> beendet_{false};
    std::exception_ptr fehler_; // set before beendet_
    std::function<void()> beendetMeldung_;
    std::mutex mutex_;
    std::condition_variable ende_;
    std::jthread thread_;
};

} // namespace fraktal
