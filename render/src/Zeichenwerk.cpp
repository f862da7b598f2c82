#include "fraktal/Zeichenwerk.h"

#include "fraktal/schnell/X87Steuerwort.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace fraktal {

namespace {

// On a thread running aufgaben: the halt of their distribution, for
// PruefeAbbruch deep inside the kernels.
thread_local const std::stop_token* laufenderHalt = nullptr;

// Binds halt to the calling thread while it lives.
class Haltbindung {
public:
    explicit Haltbindung(const std::stop_token& halt) : vorher_(std::exchange(laufenderHalt, &halt))
    {
    }
    ~Haltbindung() { laufenderHalt = vorher_; }

    Haltbindung(const Haltbindung&) = delete;
    Haltbindung& operator=(const Haltbindung&) = delete;

private:
    const std::stop_token* vorher_;
};

// How often Hole looks at the halt while it waits for rows.
constexpr auto Haltabstand = std::chrono::milliseconds(5);

// Hole is woken for this many k at a time, or after Stapelzeit for what is
// done by then: each wake-up is a system call for a worker and a switch
// for the caller, which on two cores takes a worker's place.
constexpr int Stapel = 8;
constexpr auto Stapelzeit = std::chrono::milliseconds(5);

unsigned Arbeiterzahl(unsigned gewuenscht)
{
    if (gewuenscht != 0)
        return gewuenscht;
    const unsigned kerne = std::thread::hardware_concurrency();
    return kerne != 0 ? kerne : 1;
}

} // namespace

Zeichenwerk::Zeichenwerk(unsigned anzahl)
    : Zeichenwerk(anzahl,
                  [](std::function<void()> arbeit) { return std::thread(std::move(arbeit)); })
{
}

Zeichenwerk::Zeichenwerk(unsigned anzahl, const Threadstart& starte)
{
    Starte(Arbeiterzahl(anzahl), starte);
}

// Nothing after a successful start can throw (the room is reserved first),
// so no started thread is ever left unjoined by an unwinding constructor.
void Zeichenwerk::Starte(unsigned anzahl, const Threadstart& starte)
{
    threads_.reserve(anzahl);
    for (unsigned i = 0; i < anzahl; ++i) {
        try {
            std::thread t = starte([this] { Arbeite(); });
            if (t.joinable())
                threads_.push_back(std::move(t));
        } catch (...) {
            // Left out: the others, or the calling thread, do its share.
        }
    }
}

void Zeichenwerk::PruefeAbbruch()
{
    if (laufenderHalt != nullptr && laufenderHalt->stop_requested())
        throw Zeichenabbruch{};
}

Zeichenwerk::~Zeichenwerk()
{
    {
        const std::lock_guard lock(mutex_);
        beenden_ = true;
    }
    weckruf_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void Zeichenwerk::Verteile(int anzahl, const std::function<void(int)>& aufgabe,
                           std::stop_token halt)
{
    Verteile(anzahl, aufgabe, std::function<void(int)>(), std::move(halt));
}

void Zeichenwerk::Verteile(int anzahl, const std::function<void(int)>& aufgabe,
                           const std::function<void(int)>& abholen, std::stop_token halt)
{
    if (anzahl <= 0)
        return;
    const std::lock_guard eins(verteilen_);
    if (threads_.empty())
        return VerteileSelbst(anzahl, aufgabe, abholen, halt);
    std::unique_lock lock(mutex_);
    aufgabe_ = &aufgabe;
    anzahl_ = anzahl;
    std::fegetenv(&umgebung_);
    steuerwort_ = x87::LiesSteuerwort();
    naechste_.store(0, std::memory_order_relaxed);
    abbrechen_.store(false, std::memory_order_relaxed);
    halt_ = std::move(halt);
    fehler_ = nullptr;
    erledigt_.assign(static_cast<std::size_t>(anzahl), false);
    warteVon_ = 0;
    warteBis_ = -1;
    aktiv_ = Arbeiter();
    ++auftrag_;
    weckruf_.notify_all();
    if (abholen)
        Hole(lock, abholen);
    fertig_.wait(lock, [this] { return aktiv_ == 0; });
    aufgabe_ = nullptr;
    halt_ = {};
    if (fehler_)
        std::rethrow_exception(std::exchange(fehler_, nullptr));
}

// Without workers: the same calls in the same order on the calling thread,
// whose environment they already have; an exception or a stop ends the loop
// at once.
void Zeichenwerk::VerteileSelbst(int anzahl, const std::function<void(int)>& aufgabe,
                                 const std::function<void(int)>& abholen,
                                 const std::stop_token& halt)
{
    const Haltbindung bindung(halt);
    for (int k = 0; k < anzahl; ++k) {
        if (halt.stop_requested())
            throw Zeichenabbruch{};
        aufgabe(k);
        if (abholen)
            abholen(k);
    }
}

// True when Hole may go on: an error, or warteVon_ .. warteBis_ all done.
bool Zeichenwerk::ZeilenBereit() const
{
    if (fehler_)
        return true;
    for (int k = warteVon_; k <= warteBis_; ++k)
        if (!erledigt_[static_cast<std::size_t>(k)])
            return false;
    return true;
}

// Waits until ZeilenBereit, looking at the caller's halt meanwhile.
void Zeichenwerk::WarteAufZeilen(std::unique_lock<std::mutex>& lock)
{
    const auto bereit = [this] { return ZeilenBereit(); };
    if (!halt_.stop_possible())
        return fertig_.wait(lock, bereit);
    while (!fertig_.wait_for(lock, Haltabstand, bereit)) {
        if (halt_.stop_requested()) {
            abbrechen_.store(true, std::memory_order_relaxed);
            fehler_ = std::make_exception_ptr(Zeichenabbruch{});
        }
    }
}

void Zeichenwerk::Hole(std::unique_lock<std::mutex>& lock, const std::function<void(int)>& abholen)
{
    int k = 0;
    while (k < anzahl_) {
        warteVon_ = k;
        warteBis_ = std::min(k + Stapel, anzahl_) - 1;
        if (!fertig_.wait_for(lock, Stapelzeit, [this] { return ZeilenBereit(); })) {
            warteBis_ = k;
            WarteAufZeilen(lock);
        }
        if (fehler_)
            return;
        int bis = k;
        while (bis < anzahl_ && erledigt_[static_cast<std::size_t>(bis)])
            ++bis;
        warteBis_ = -1;
        lock.unlock();
        try {
            for (; k < bis; ++k)
                abholen(k);
        } catch (...) {
            abbrechen_.store(true, std::memory_order_relaxed);
            lock.lock();
            if (!fehler_)
                fehler_ = std::current_exception();
            return;
        }
        lock.lock();
    }
}

void Zeichenwerk::Arbeite()
{
    std::uint64_t erledigt = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        weckruf_.wait(lock, [&] { return beenden_ || auftrag_ != erledigt; });
        if (beenden_)
            return;
        erledigt = auftrag_;
        lock.unlock();
        BearbeiteAuftrag();
        lock.lock();
        if (--aktiv_ == 0)
            fertig_.notify_one();
    }
}

void Zeichenwerk::BearbeiteAuftrag()
{
    std::fesetenv(&umgebung_);
    x87::LadeSteuerwort(steuerwort_);
    const Haltbindung bindung(halt_);
    for (;;) {
        const int k = naechste_.fetch_add(1, std::memory_order_relaxed);
        if (k >= anzahl_ || abbrechen_.load(std::memory_order_relaxed))
            return;
        if (halt_.stop_requested()) {
            abbrechen_.store(true, std::memory_order_relaxed);
            const std::lock_guard lock(mutex_);
            if (!fehler_)
                fehler_ = std::make_exception_ptr(Zeichenabbruch{});
            fertig_.notify_one();
            return;
        }
        try {
            (*aufgabe_)(k);
            const std::lock_guard lock(mutex_);
            erledigt_[static_cast<std::size_t>(k)] = true;
            if (k < warteVon_ || k > warteBis_ || !ZeilenBereit())
                continue;
        } catch (...) {
            abbrechen_.store(true, std::memory_order_relaxed);
            const std::lock_guard lock(mutex_);
            if (!fehler_)
                fehler_ = std::current_exception();
        }
        fertig_.notify_one(); // only the caller waits on it
    }
}

} // namespace fraktal
