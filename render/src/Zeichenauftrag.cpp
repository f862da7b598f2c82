#include "fraktal/Zeichenauftrag.h"

#include "fraktal/Zeichenwerk.h"
#include "fraktal/Zeichnen.h"
#include "fraktal/schnell/X87Steuerwort.h"

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <stop_token>
#include <utility>

namespace fraktal {

// The picture as Zeichnen writes it: pixel k of the drawing order (row
// H - 1 first, left to right) at index k. Zeichnen writes every pixel once,
// in that order, so the count of written pixels tells the caller how far
// it may read.
class Zeichenauftrag::Puffer final : public Pixelziel {
public:
    Puffer(Zeichenauftrag& auftrag, std::stop_token halt) : a_(auftrag), halt_(std::move(halt)) { }

    int Breite() const override { return a_.breite_; }
    int Hoehe() const override { return a_.hoehe_; }

protected:
    void Schreibe(int x, int y, Farbwert f) override
    {
        // The plain loop stops here, before its next pixel.
        if (halt_.stop_requested())
            throw Zeichenabbruch{};
        const std::size_t k =
            static_cast<std::size_t>(a_.hoehe_ - 1 - y) * static_cast<std::size_t>(a_.breite_)
            + static_cast<std::size_t>(x);
        a_.pixel_[k] = f;
        a_.geschrieben_.store(k + 1, std::memory_order_release);
    }

    void SchreibeZeile(int x0, int y, const Farbwert* farben, int n) override
    {
        if (halt_.stop_requested())
            throw Zeichenabbruch{};
        const std::size_t k =
            static_cast<std::size_t>(a_.hoehe_ - 1 - y) * static_cast<std::size_t>(a_.breite_)
            + static_cast<std::size_t>(x0);
        std::copy(farben, farben + n, a_.pixel_.begin() + static_cast<std::ptrdiff_t>(k));
        a_.geschrieben_.store(k + static_cast<std::size_t>(n), std::memory_order_release);
    }

    // Rows from the top, as the picture has them.
    void SchreibeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n) override
    {
        const std::size_t k = static_cast<std::size_t>(y) * static_cast<std::size_t>(a_.breite_)
            + static_cast<std::size_t>(x0);
        std::copy_n(anzahlen, n, a_.anzahlen_.anzahl.begin() + static_cast<std::ptrdiff_t>(k));
    }

private:
    Zeichenauftrag& a_;
    std::stop_token halt_;
};

namespace {

// The picture's buffer from the pool's stock, of n pixels.
std::vector<Farbwert> Bildspeicher(Zeichenwerk& werk, std::size_t n)
{
    std::vector<Farbwert> pixel = werk.Bildpuffer().Nimm();
    pixel.assign(n, Farbwert{});
    return pixel;
}

} // namespace

Zeichenauftrag::Zeichenauftrag(const Zeichenparameter& p, Funktionstyp typ, int breite, int hoehe,
                               Zeichenwerk& werk, std::function<void()> beendet)
    : Zeichenauftrag([p, typ](Pixelziel& ziel, Zeichenwerk& w,
                              std::stop_token halt) { Zeichnen(p, typ, ziel, w, std::move(halt)); },
                     breite, hoehe, werk, std::move(beendet))
{
}

Zeichenauftrag::Zeichenauftrag(Zeichnung zeichnung, int breite, int hoehe, Zeichenwerk& werk,
                               std::function<void()> beendet)
    : breite_(std::max(breite, 0))
    , hoehe_(std::max(hoehe, 0))
    , werk_(werk)
    , pixel_(
          Bildspeicher(werk, static_cast<std::size_t>(breite_) * static_cast<std::size_t>(hoehe_)))
    , anzahlen_{breite_, hoehe_,
                std::vector<std::int32_t>(static_cast<std::size_t>(breite_)
                                          * static_cast<std::size_t>(hoehe_))}
    , beendetMeldung_(std::move(beendet))
{
    // The drawing's arithmetic is that of the calling thread.
    std::fenv_t umgebung{};
    std::fegetenv(&umgebung);
    const std::uint16_t steuerwort = x87::LiesSteuerwort();
    thread_ = std::jthread([this, zeichnung = std::move(zeichnung), &werk, umgebung,
                            steuerwort](std::stop_token halt) {
        std::fesetenv(&umgebung);
        x87::LadeSteuerwort(steuerwort);
        Laufe(zeichnung, werk, halt);
    });
}

Zeichenauftrag::~Zeichenauftrag()
{
    Abbrechen();
    thread_.join();
    werk_.Bildpuffer().Gib(std::move(pixel_));
}

void Zeichenauftrag::Laufe(const Zeichnung& zeichnung, Zeichenwerk& werk,
                           const std::stop_token& halt)
{
    try {
        Puffer puffer(*this, halt);
        // The fast path's workers stop at their next point.
        zeichnung(puffer, werk, halt);
    } catch (const Zeichenabbruch&) {
        // Cancelled: no error to report.
    } catch (...) {
        fehler_ = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        beendet_.store(true, std::memory_order_release);
    }
    ende_.notify_all();
    if (beendetMeldung_)
        beendetMeldung_();
}

int Zeichenauftrag::FertigeZeilen() const
{
    if (breite_ == 0)
        return 0;
    return static_cast<int>(geschrieben_.load(std::memory_order_acquire)
                            / static_cast<std::size_t>(breite_));
}

int Zeichenauftrag::Uebertrage(Pixelziel& ziel)
{
    if (breite_ == 0)
        return 0;
    const auto W = static_cast<std::size_t>(breite_);
    const bool ende = Beendet();
    std::size_t bis = geschrieben_.load(std::memory_order_acquire);
    if (!ende || !fehler_)
        bis -= bis % W;
    // Row by row: pixel k lies in row k / W of the drawing order.
    for (std::size_t k = uebertragen_; k < bis;) {
        const std::size_t zeilenende = std::min(bis, (k / W + 1) * W);
        ziel.SetzeZeile(static_cast<int>(k % W), hoehe_ - 1 - static_cast<int>(k / W), &pixel_[k],
                        static_cast<int>(zeilenende - k));
        k = zeilenende;
    }
    uebertragen_ = std::max(uebertragen_, bis);
    return static_cast<int>(uebertragen_ / W);
}

Anzahlbild Zeichenauftrag::NimmAnzahlen()
{
    if (!Beendet())
        return {};
    return std::exchange(anzahlen_, {});
}

void Zeichenauftrag::Abbrechen() { thread_.request_stop(); }

bool Zeichenauftrag::Warte(std::chrono::milliseconds dauer)
{
    std::unique_lock lock(mutex_);
    return ende_.wait_for(lock, dauer, [this] { return Beendet(); });
}

void Zeichenauftrag::PruefeFehler() const
{
    if (Beendet() && fehler_)
        std::rethrow_exception(fehler_);
}

} // namespace fraktal
