#pragma once

#include "fraktal/Farbwert.h"
#include "fraktal/Vorrat.h"
#include "fraktal/Zeichenabbruch.h"

#include <atomic>
#include <cfenv>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace fraktal {

// A fixed set of worker threads for the renderer, made once and reused by
// every drawing; joined in the destructor. One distribution runs at a time
// (concurrent callers wait for each other). A thread that cannot be started
// (a process limit) is left out: the pool then has fewer workers, or none, in
// which case the calling thread does all the work; the results are the same.
class Zeichenwerk {
public:
    // Starts one thread running arbeit, or throws when it cannot.
    using Threadstart = std::function<std::thread(std::function<void()> arbeit)>;

    // anzahl 0 means one worker per hardware thread (at least one).
    explicit Zeichenwerk(unsigned anzahl = 0);

    // Starts its threads with starte instead of std::thread's constructor.
    Zeichenwerk(unsigned anzahl, const Threadstart& starte);
    ~Zeichenwerk();

    Zeichenwerk(const Zeichenwerk&) = delete;
    Zeichenwerk& operator=(const Zeichenwerk&) = delete;

    unsigned Arbeiter() const { return static_cast<unsigned>(threads_.size()); }

    // Calls aufgabe(k) once for every k in [0, anzahl), spread over the
    // workers in rising order of k, and returns when all calls are done.
    // Each worker first takes over the caller's floating-point environment
    // and x87 control word (precision, rounding, exception masks), so its
    // arithmetic is that of the calling thread. The first exception thrown
    // by a call is rethrown here after all workers have stopped; the
    // remaining k are then skipped.
    //
    // Once a stop of halt is requested, the workers take no further k, a
    // running aufgabe stops at its next PruefeAbbruch, and Verteile throws
    // Zeichenabbruch once all workers have stopped.
    void Verteile(int anzahl, const std::function<void(int)>& aufgabe, std::stop_token halt = {});

    // Verteile, and meanwhile on the calling thread abholen(k) for every k in
    // rising order, each as soon as aufgabe(0) .. aufgabe(k) are done (the
    // caller takes up results while the workers compute the rest). After an
    // exception, from either side, or a stop of halt, no further abholen
    // follows; the exception (Zeichenabbruch for the stop) is rethrown once
    // all workers have stopped.
    void Verteile(int anzahl, const std::function<void(int)>& aufgabe,
                  const std::function<void(int)>& abholen, std::stop_token halt = {});

    // For aufgabe, called between points: throws Zeichenabbruch if a stop
    // of the running distribution's halt is requested. Outside a
    // distribution it does nothing.
    static void PruefeAbbruch();

    // The buffers of the drawings on this pool: the counts, and the
    // picture of a drawing in the background.
    Vorrat<std::int32_t>& Zaehlpuffer() { return zaehlpuffer_; }
    Vorrat<Farbwert>& Bildpuffer() { return bildpuffer_; }

private:
    void Starte(unsigned anzahl, const Threadstart& starte);
    static void VerteileSelbst(int anzahl, const std::function<void(int)>& aufgabe,
                               const std::function<void(int)>& abholen,
                               const std::stop_token& halt);
    void Arbeite();
    void BearbeiteAuftrag();
    void Hole(std::unique_lock<std::mutex>& lock, const std::function<void(int)>& abholen);
    void WarteAufZeilen(std::unique_lock<std::mutex>& lock);
    bool ZeilenBereit() const;

    std::vector<std::thread> threads_;
    std::mutex verteilen_; // one Verteile at a time

    std::mutex mutex_;
    std::condition_variable weckruf_;
    std::condition_variable fertig_;
    std::uint64_t auftrag_ = 0; // generation of the current distribution
    bool beenden_ = false;
    unsigned aktiv_ = 0; // workers still busy with the current distribution

    // The current distribution, set under mutex_ before the workers are woken
    // and read by them only until they report back.
    const std::function<void(int)>* aufgabe_ = nullptr;
    int anzahl_ = 0;
    std::fenv_t umgebung_{};
    std::uint16_t steuerwort_ = 0; // the caller's x87 control word
    std::atomic<int> naechste_{0};
    std::atomic<bool> abbrechen_{false};
    std::stop_token halt_;       // the caller's
    std::exception_ptr fehler_;  // guarded by mutex_
    std::vector<bool> erledigt_; // per k; guarded by mutex_
    // The k that Hole waits for, all of them done: a worker wakes it only
    // when it finishes the last of them. Guarded by mutex_.
    int warteVon_ = 0;
    int warteBis_ = -1;

    Vorrat<std::int32_t> zaehlpuffer_;
    Vorrat<Farbwert> bildpuffer_;
};

} // namespace fraktal
