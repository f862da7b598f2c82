/*
 * Computes reference escape counts with MPFR. Rechner reads the four bound texts once at one
 * precision, maps a pixel to c and iterates z -> f(z) - c from 0. It stops when |z|^2 passes a
 * type-dependent bound or at itermax. Paar runs a pixel at two precisions and keeps the result
 * only when both agree, and Bild chooses the precision with NoetigeBits and spreads rows over
 * threads. UmPunkt and SpitzeRe write decimal texts that Lies accepts again, and every input check
 * throws std::invalid_argument through Fehler.
 */
#include "pruef/Tieforakel.h"

#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace pruef::tief {

namespace {

// The smallest precision MPFR accepts; PruefeBits rejects anything lower before a Zahl is made
// with it.
constexpr long MinBits = MPFR_PREC_MIN;
// Far above any view a test draws, and low enough that 2 * bits + 64 and
// the text lengths in NoetigeBits cannot overflow.
constexpr long MaxBits = 1'000'000;
// Spare bits NoetigeBits adds above what resolving the pixel spacing needs.
constexpr long Reserve = 64;
// A further margin, also added in NoetigeBits.
constexpr long Rand = 32;
// Floor for NoetigeBits, so shallow views still run at 128 bits.
constexpr long Mindestbits = 128;

[[noreturn]] void Fehler(const std::string& meldung) { throw std::invalid_argument(meldung); }

// Owns one mpfr_t: initialised at a fixed precision and cleared on destruction. It is not copyable
// because an mpfr_t refers to its own allocated limbs.
class Zahl {
public:
    explicit Zahl(mpfr_prec_t bits) { mpfr_init2(z_, bits); }
    ~Zahl() { mpfr_clear(z_); }
    Zahl(const Zahl&) = delete;
    Zahl& operator=(const Zahl&) = delete;

    mpfr_ptr get() { return z_; }
    mpfr_srcptr get() const { return z_; }

private:
    mpfr_t z_;
};

bool Ziffern(std::string_view& rest)
{
    // Length of the leading run of digits; the cast to unsigned char keeps isdigit defined for
    // chars with the high bit set.
    const auto n =
        std::find_if_not(rest.begin(), rest.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })
        - rest.begin();
    rest.remove_prefix(static_cast<std::size_t>(n));
    return n > 0;
}

void Vorzeichen(std::string_view& rest)
{
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-'))
        rest.remove_prefix(1);
}

// [+-] digits [. digits] [e [+-] digits], at least one digit before the
// exponent. Checked here because mpfr_strtofr also takes "inf", "@nan@",
// hexadecimal and the locale's decimal comma.
bool IstDezimalzahl(std::string_view text)
{
    Vorzeichen(text);
    bool ziffern = Ziffern(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        // A fraction alone is enough, so ".5" and "5." pass while a bare "." does not.
        ziffern = Ziffern(text) || ziffern;
    }
    if (!ziffern)
        return false;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        Vorzeichen(text);
        // The exponent needs its own digits: "1e" and "1e+" are rejected.
        if (!Ziffern(text))
            return false;
    }
    // Any trailing character, such as a space or a comma, rejects the text.
    return text.empty();
}

// After the syntax check, mpfr_strtofr must consume the whole text and give a finite number; an
// exponent beyond MPFR's range gives infinity and is rejected.
void Lies(mpfr_ptr ziel, const std::string& text, const char* name)
{
    if (!IstDezimalzahl(text))
        Fehler(std::string("Die Grenze ") + name + " ist keine Dezimalzahl mit Punkt: '" + text
               + "'");
    char* ende = nullptr;
    mpfr_strtofr(ziel, text.c_str(), &ende, 10, MPFR_RNDN);
    if (ende != text.c_str() + text.size() || !mpfr_number_p(ziel))
        Fehler(std::string("Die Grenze ") + name + " liegt außerhalb des Zahlbereichs: '" + text
               + "'");
}

void PruefeBild(int W, int H, int typ, std::int32_t itermax)
{
    if (W < 1 || H < 1)
        Fehler("Breite und Höhe des Bildes müssen mindestens 1 sein");
    if (typ < 1 || typ > 6)
        Fehler("Der Funktionstyp muss zwischen 1 und 6 liegen, nicht " + std::to_string(typ));
    if (itermax < 1)
        Fehler("itermax muss mindestens 1 sein");
}

void PruefePixel(int W, int H, int i, int r)
{
    // Both ends are inclusive because the mapping is defined there: i == W lands on rechts, and r
    // == H lands on unten.
    if (i < 0 || i > W)
        Fehler("Die Spalte " + std::to_string(i) + " liegt nicht zwischen 0 und "
               + std::to_string(W));
    if (r < 0 || r > H)
        Fehler("Die Zeile " + std::to_string(r) + " liegt nicht zwischen 0 und "
               + std::to_string(H));
}

void PruefeBits(long bits)
{
    if (bits < MinBits || bits > MaxBits)
        Fehler("Die Genauigkeit muss zwischen " + std::to_string(MinBits) + " und "
               + std::to_string(MaxBits) + " Bit liegen, nicht " + std::to_string(bits));
}

// Example: 128 bits become 320; with bits at most MaxBits the result stays at most 2,000,064.
long HoeherGenau(long bits) { return 2 * bits + 64; }

// One precision's bounds and orbit variables, allocated once and reused for
// every pixel. bits already checked.
class Rechner {
public:
    Rechner(const Grenzen& g, int W, int H, int typ, std::int32_t itermax, long bits)
        : W_(W)
        , H_(H)
        , typ_(typ)
        , itermax_(itermax)
        , links_(bits)
        , breite_(bits)
        , unten_(bits)
        , hoehe_(bits)
        , cRe_(bits)
        , cIm_(bits)
        , x_(bits)
        , y_(bits)
        , pRe_(bits)
        , pIm_(bits)
        , neu_(bits)
        , betrag_(bits)
    {
        // Iteration checks only the precision, so the picture checks happen here, before any text
        // is read.
        PruefeBild(W, H, typ, itermax);
        Lies(links_.get(), g.links, "links");
        Lies(breite_.get(), g.rechts, "rechts");
        Lies(unten_.get(), g.unten, "unten");
        Lies(hoehe_.get(), g.oben, "oben");
        // breite_ and hoehe_ were loaded with rechts and oben; these subtractions turn them into
        // spans, each rounded once.
        mpfr_sub(breite_.get(), breite_.get(), links_.get(), MPFR_RNDN);
        mpfr_sub(hoehe_.get(), hoehe_.get(), unten_.get(), MPFR_RNDN);
    }

    Ergebnis Punkt(int i, int r)
    {
        PruefePixel(W_, H_, i, r);
        Raster(cRe_.get(), links_.get(), breite_.get(), i, W_);
        // H_ - r flips the row, so r = 0 maps to oben; with W = H = 2, i = r = 1, c lies at the
        // midpoints of both spans.
        Raster(cIm_.get(), unten_.get(), hoehe_.get(), H_ - r, H_);
        mpfr_set_zero(x_.get(), 1);
        mpfr_set_zero(y_.get(), 1);
        // The escape bound is on |z|^2, and the test below is strictly greater.
        const unsigned long schranke = typ_ == 6 ? 200 : 10;
        // n is 1 after the first step; n == itermax_ shares the condition, so itermax_ = 1 returns
        // after one step whatever |z| is.
        for (std::int32_t n = 1;; ++n) {
            Schritt();
            // x*x + y*y is rounded once.
            mpfr_fmma(betrag_.get(), x_.get(), x_.get(), y_.get(), y_.get(), MPFR_RNDN);
            if (mpfr_cmp_ui(betrag_.get(), schranke) > 0 || n == itermax_)
                return {n, n == itermax_};
        }
    }

private:
    // ziel = anfang + k * schritt / teile, the three operations rounded.
    static void Raster(mpfr_ptr ziel, mpfr_srcptr anfang, mpfr_srcptr schritt, int k, int teile)
    {
        mpfr_mul_si(ziel, schritt, k, MPFR_RNDN);
        mpfr_div_si(ziel, ziel, teile, MPFR_RNDN);
        mpfr_add(ziel, anfang, ziel, MPFR_RNDN);
    }

    void Schritt()
    {
        if (typ_ == 6)
            Exponential();
        else
            Potenz(typ_ + 1);
        // After p = f(z), the new z is p - c; c is subtracted, not added.
        mpfr_sub(x_.get(), pRe_.get(), cRe_.get(), MPFR_RNDN);
        mpfr_sub(y_.get(), pIm_.get(), cIm_.get(), MPFR_RNDN);
    }

    // p = z^grad by grad - 1 complex products p * z, each part one rounding.
    void Potenz(int grad)
    {
        // p starts as z and is multiplied by z grad - 1 times; grad 3 runs two products.
        mpfr_set(pRe_.get(), x_.get(), MPFR_RNDN);
        mpfr_set(pIm_.get(), y_.get(), MPFR_RNDN);
        for (int k = 1; k < grad; ++k) {
            // The new real part goes to neu_ so that the imaginary part below still uses the old
            // pRe_.
            mpfr_fmms(neu_.get(), pRe_.get(), x_.get(), pIm_.get(), y_.get(), MPFR_RNDN);
            mpfr_fmma(pIm_.get(), pRe_.get(), y_.get(), pIm_.get(), x_.get(), MPFR_RNDN);
            // The swap moves the new real part into pRe_ and leaves the old value in neu_ as
            // scratch.
            mpfr_swap(pRe_.get(), neu_.get());
        }
    }

    // p = e^x (cos y, sin y); neu and betrag serve as scratch.
    void Exponential()
    {
        mpfr_exp(neu_.get(), x_.get(), MPFR_RNDN);
        // The sine goes to pIm_ and the cosine to pRe_; x_ and y_ are only read, so Schritt can
        // overwrite them afterwards.
        mpfr_sin_cos(pIm_.get(), pRe_.get(), y_.get(), MPFR_RNDN);
        mpfr_mul(pRe_.get(), pRe_.get(), neu_.get(), MPFR_RNDN);
        mpfr_mul(pIm_.get(), pIm_.get(), neu_.get(), MPFR_RNDN);
    }

    int W_, H_, typ_;
    std::int32_t itermax_;
    Zahl links_, breite_, unten_, hoehe_, cRe_, cIm_, x_, y_, pRe_, pIm_, neu_, betrag_;
};

// The same pixel at two precisions.
class Paar {
public:
    Paar(const Grenzen& g, int W, int H, int typ, std::int32_t itermax, long bits)
        : nieder_(g, W, H, typ, itermax, bits)
        , hoch_(g, W, H, typ, itermax, HoeherGenau(bits))
    {
    }

    std::optional<Ergebnis> Punkt(int i, int r)
    {
        const Ergebnis a = nieder_.Punkt(i, r);
        // Ergebnis compares count and gefangen, so a pixel is settled only when both precisions
        // give the same count and the same flag.
        if (a == hoch_.Punkt(i, r))
            return a;
        return std::nullopt;
    }

private:
    Rechner nieder_, hoch_;
};

} // namespace

Ergebnis Iteration(const Grenzen& g, int W, int H, int i, int r, int typ, std::int32_t itermax,
                   long bits)
{
    // The precision is checked before any Zahl is initialised with it; a fresh Rechner reads the
    // texts again on every call.
    PruefeBits(bits);
    return Rechner(g, W, H, typ, itermax, bits).Punkt(i, r);
}

std::optional<Ergebnis> Sicher(const Grenzen& g, int W, int H, int i, int r, int typ,
                               std::int32_t itermax, long bits)
{
    // Only bits is range-checked; the doubled precision may go above MaxBits, up to 2,000,064.
    PruefeBits(bits);
    return Paar(g, W, H, typ, itermax, bits).Punkt(i, r);
}

long NoetigeBits(const Grenzen& g, int W, int H)
{
    // Only W and H matter here; type and itermax are passed as 1 so that they pass.
    PruefeBild(W, H, 1, 1);
    // Read nearly exactly: two decimals of at most n digits that differ do
    // so by at least 10^-(n+1) of the larger, far above 2^-(4n + 64).
    const std::size_t laengste =
        std::max({g.links.size(), g.rechts.size(), g.unten.size(), g.oben.size()});
    // Keeps 4 * laengste + 64 from overflowing and caps the read precision at 4,000,064 bits.
    if (laengste > static_cast<std::size_t>(MaxBits))
        Fehler("Die Grenzen sind länger als " + std::to_string(MaxBits) + " Zeichen");
    // About 4 bits per character, more than log2(10) per digit; bounds of 20 characters are read
    // at 144 bits.
    const auto bits = static_cast<mpfr_prec_t>(4 * laengste + 64);
    Zahl l(bits), rt(bits), u(bits), o(bits), abstand(bits), groesste(bits), hilf(bits);
    Lies(l.get(), g.links, "links");
    Lies(rt.get(), g.rechts, "rechts");
    Lies(u.get(), g.unten, "unten");
    Lies(o.get(), g.oben, "oben");

    mpfr_sub(abstand.get(), rt.get(), l.get(), MPFR_RNDN);
    mpfr_div_si(abstand.get(), abstand.get(), W, MPFR_RNDN);
    mpfr_sub(hilf.get(), o.get(), u.get(), MPFR_RNDN);
    mpfr_div_si(hilf.get(), hilf.get(), H, MPFR_RNDN);
    // Zero spacing has no meaningful exponent for the log2 estimate below, so equal bounds are
    // rejected.
    if (mpfr_zero_p(abstand.get()) || mpfr_zero_p(hilf.get()))
        Fehler("Links und rechts oder unten und oben sind gleich: die Pixel haben keinen Abstand");
    mpfr_abs(abstand.get(), abstand.get(), MPFR_RNDN);
    mpfr_abs(hilf.get(), hilf.get(), MPFR_RNDN);
    // Taking absolute values lets reversed bounds work; the finer of the two spacings decides.
    mpfr_min(abstand.get(), abstand.get(), hilf.get(), MPFR_RNDN);

    // Starting the maximum at 16 covers the orbit's values before escape even when every bound is
    // near 0.
    mpfr_set_ui(groesste.get(), 16, MPFR_RNDN);
    for (mpfr_srcptr grenze : {l.get(), rt.get(), u.get(), o.get()}) {
        mpfr_abs(hilf.get(), grenze, MPFR_RNDN);
        mpfr_max(groesste.get(), groesste.get(), hilf.get(), MPFR_RNDN);
    }
    // With x = m 2^e, 1/2 <= m < 1: log2(groesste / abstand) < e_g - e_a + 1.
    const long stellen = mpfr_get_exp(groesste.get()) - mpfr_get_exp(abstand.get()) + 1;
    const long noetig = std::max(Mindestbits, stellen + Reserve + Rand);
    if (noetig > MaxBits)
        Fehler("Die Ansicht braucht mehr als " + std::to_string(MaxBits) + " Bit Genauigkeit");
    return noetig;
}

std::vector<std::optional<Ergebnis>> Bild(const Grenzen& g, int W, int H, int typ,
                                          std::int32_t itermax)
{
    // The full check runs here because NoetigeBits validates only the size.
    PruefeBild(W, H, typ, itermax);
    const long bits = NoetigeBits(g, W, H);
    // Reads the texts once here, so bad input throws before any thread starts.
    Paar{g, W, H, typ, itermax, bits};

    // W * H is computed in size_t so that large pictures do not overflow int.
    std::vector<std::optional<Ergebnis>> bild(static_cast<std::size_t>(W) * H);
    // Each fetch hands out the next unclaimed row, so threads take rows as they finish, and no row
    // is taken twice.
    std::atomic<int> naechste{0};
    std::mutex fehlerSperre;
    std::exception_ptr fehler;
    auto arbeite = [&] {
        try {
            // Each thread builds its own Paar because a Rechner's orbit variables change for every
            // pixel.
            Paar paar(g, W, H, typ, itermax, bits);
            for (int r = naechste++; r < H; r = naechste++)
                for (int i = 0; i < W; ++i)
                    bild[static_cast<std::size_t>(r) * W + i] = paar.Punkt(i, r);
        } catch (...) {
            const std::lock_guard sperre(fehlerSperre);
            fehler = std::current_exception();
            // Raising the counter to H makes the other threads stop at their next fetch; a later
            // exception replaces an earlier one.
            naechste = H;
        }
    };
    // hardware_concurrency may report 0, hence the floor of 1.
    const unsigned kerne = std::max(1u, std::thread::hardware_concurrency());
    {
        // Each jthread joins on destruction, so leaving this block waits for every worker before
        // fehler and bild are read.
        std::vector<std::jthread> faeden;
        // There are never more threads than rows; H = 1 runs a single worker.
        for (unsigned k = 0; k < std::min(kerne, static_cast<unsigned>(H)); ++k)
            faeden.emplace_back(arbeite);
    }
    if (fehler)
        std::rethrow_exception(fehler);
    return bild;
}

} // namespace pruef::tief

namespace pruef::tief {

namespace {

// x with `stellen` significant digits, as a plain decimal text.
std::string Dezimal(mpfr_srcptr x, int stellen)
{
    mpfr_exp_t e = 0;
    // Given a null buffer, mpfr_get_str allocates and returns digits with value 0.digits × 10^e;
    // 1.5 at 3 digits gives "150" with e = 1, written "0.150e1".
    char* roh = mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(stellen), x, MPFR_RNDN);
    std::string ziffern(roh);
    mpfr_free_str(roh);
    std::string vorzeichen;
    // A negative value arrives with a leading '-', which is moved ahead of "0.".
    if (ziffern.front() == '-') {
        vorzeichen = "-";
        ziffern.erase(0, 1);
    }
    return vorzeichen + "0." + ziffern + "e" + std::to_string(static_cast<long>(e));
}

} // namespace

Grenzen UmPunkt(const std::string& re, const std::string& im, int breitenexponent)
{
    // Example: breitenexponent 1000 reads at 4256 bits and writes bounds with 1040 significant
    // digits.
    const long bits = static_cast<long>(breitenexponent) * 4 + 256;
    const int stellen = breitenexponent + 40;
    Zahl r(bits);
    Zahl i(bits);
    Zahl halb(bits);
    Zahl hoehe(bits);
    Zahl t(bits);
    Lies(r.get(), re, "re");
    Lies(i.get(), im, "im");
    // 5e-(k+1) is half of the width 10^-k.
    Lies(halb.get(), "5e-" + std::to_string(breitenexponent + 1), "breite");
    // The half-height is three quarters of the half-width.
    mpfr_mul_ui(hoehe.get(), halb.get(), 3, MPFR_RNDN);
    mpfr_div_ui(hoehe.get(), hoehe.get(), 4, MPFR_RNDN);
    Grenzen g;
    // Each bound is rounded once at bits precision and then written with stellen significant
    // digits.
    mpfr_sub(t.get(), r.get(), halb.get(), MPFR_RNDN);
    g.links = Dezimal(t.get(), stellen);
    mpfr_add(t.get(), r.get(), halb.get(), MPFR_RNDN);
    g.rechts = Dezimal(t.get(), stellen);
    mpfr_sub(t.get(), i.get(), hoehe.get(), MPFR_RNDN);
    g.unten = Dezimal(t.get(), stellen);
    mpfr_add(t.get(), i.get(), hoehe.get(), MPFR_RNDN);
    g.oben = Dezimal(t.get(), stellen);
    return g;
}

std::string SpitzeRe(int grad, int stellen)
{
    // At least 4000 bits, or 4 per requested digit plus 64 when that is larger; the default of
    // 1150 digits gives 4664.
    Zahl c(std::max(4000L, 4L * stellen + 64));
    const auto d = static_cast<unsigned long>(grad);
    if (grad % 2 == 0) {
        mpfr_set_ui(c.get(), 2, MPFR_RNDN);
        mpfr_rootn_ui(c.get(), c.get(), d - 1, MPFR_RNDN);
    } else {
        // Example D = 3: the root 3^(1/2), then 2 divided by it, then divided by 3, about 0.385.
        mpfr_set_ui(c.get(), d, MPFR_RNDN);
        mpfr_rootn_ui(c.get(), c.get(), d - 1, MPFR_RNDN);
        mpfr_ui_div(c.get(), d - 1, c.get(), MPFR_RNDN);
        mpfr_div_ui(c.get(), c.get(), d, MPFR_RNDN);
    }
    return Dezimal(c.get(), stellen);
}

} // namespace pruef::tief
