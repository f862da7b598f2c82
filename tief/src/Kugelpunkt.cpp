/*
 * Counts a pixel's steps with Arb balls that contain the exact orbit. The point is read from the
 * bound texts into balls, z -> z^grad - c is iterated, and each step's |z|^2 is compared with 10.
 * When the ball for |z|^2 straddles 10, the attempt gives no count, and ZaehleMitKugeln repeats it
 * at twice the precision up to Hoechstbits, then throws. Kugel and Komplexkugel each own one Arb
 * value and cannot be copied, so each value is cleared exactly once.
 */
#include "fraktal/tief/Kugelpunkt.h"

#include "fraktal/Fehler.h"
#include "fraktal/Zahltext.h"
#include "fraktal/Zeichenwerk.h"

#include <acb.h>
#include <arb.h>
#include <flint/flint.h>

#include <optional>
#include <string>

namespace fraktal::tief {

namespace {

constexpr long Hoechstbits = long{1} << 20;

class Kugel {
public:
    Kugel() { arb_init(wert_); }
    ~Kugel() { arb_clear(wert_); }
    Kugel(const Kugel&) = delete;
    Kugel& operator=(const Kugel&) = delete;
    arb_ptr Roh() { return wert_; }

private:
    arb_t wert_;
};

class Komplexkugel {
public:
    Komplexkugel() { acb_init(wert_); }
    ~Komplexkugel() { acb_clear(wert_); }
    Komplexkugel(const Komplexkugel&) = delete;
    Komplexkugel& operator=(const Komplexkugel&) = delete;
    acb_ptr Roh() { return wert_; }

private:
    acb_t wert_;
};

// The exact decimal as a ball (Arb reads the text exactly into a ball).
void Lies(arb_ptr ziel, const std::string& dateitext, long bits)
{
    std::string c = ZahltextInCSchreibweise(dateitext, ".");
    // A leading plus sign is removed before the text reaches arb_set_str, whose nonzero result
    // marks a failed read.
    if (!c.empty() && c.front() == '+')
        c.erase(0, 1);
    if (arb_set_str(ziel, c.c_str(), bits) != 0)
        throw Fehler("Die Grenze '" + dateitext + "' ließ sich nicht als Kugel lesen");
}

// a + k (b - a) / n
void Gitterpunkt(arb_ptr ziel, const std::string& a, const std::string& b, long k, long n,
                 long bits)
{
    Kugel ka;
    Kugel kb;
    Lies(ka.Roh(), a, bits);
    Lies(kb.Roh(), b, bits);
    // kb becomes k (b - a) / n in place; each step widens the ball to cover its own rounding at
    // bits.
    arb_sub(kb.Roh(), kb.Roh(), ka.Roh(), bits);
    arb_mul_si(kb.Roh(), kb.Roh(), k, bits);
    arb_div_si(kb.Roh(), kb.Roh(), n, bits);
    arb_add(ziel, ka.Roh(), kb.Roh(), bits);
}

std::optional<std::int32_t> Versuche(const Grenztexte& g, int breite, int hoehe, int i, int r,
                                     int grad, std::int32_t itermax, long bits,
                                     const std::stop_token& stop)
{
    Komplexkugel c;
    Gitterpunkt(acb_realref(c.Roh()), g.links, g.rechts, i, breite, bits);
    // Rows count down from the top, so hoehe - r maps r = 0 to oben.
    Gitterpunkt(acb_imagref(c.Roh()), g.unten, g.oben, hoehe - r, hoehe, bits);
    Komplexkugel z;
    Kugel q;
    Kugel t;
    acb_zero(z.Roh());
    for (std::int32_t n = 1;; ++n) {
        if (n % 256 == 0 && stop.stop_requested())
            throw Zeichenabbruch{};
        acb_pow_ui(z.Roh(), z.Roh(), static_cast<ulong>(grad), bits);
        acb_sub(z.Roh(), z.Roh(), c.Roh(), bits);
        // Step itermax needs no decision: the count is itermax whether or not the point escapes
        // there.
        if (n == itermax)
            return itermax;
        arb_sqr(q.Roh(), acb_realref(z.Roh()), bits);
        arb_sqr(t.Roh(), acb_imagref(z.Roh()), bits);
        arb_add(q.Roh(), q.Roh(), t.Roh(), bits);
        arb_set_si(t.Roh(), 10);
        // Escape is certain only when the whole ball for |z|^2 lies above 10.
        if (arb_gt(q.Roh(), t.Roh()))
            return n;
        // Neither certainly above 10 nor certainly at most 10: the ball overlaps 10, so this
        // precision cannot decide.
        if (!arb_le(q.Roh(), t.Roh()))
            return std::nullopt;
    }
}

// FLINT keeps integer caches per thread, freed only on request: the
// workers live as long as the window, so each ball count gives them back.
class Aufraeumen {
public:
    Aufraeumen() = default;
    ~Aufraeumen() { flint_cleanup(); }
    Aufraeumen(const Aufraeumen&) = delete;
    Aufraeumen& operator=(const Aufraeumen&) = delete;
};

} // namespace

std::int32_t ZaehleMitKugeln(const Grenztexte& grenzen, int breite, int hoehe, int i, int r,
                             int grad, std::int32_t itermax, long bits, std::stop_token stop)
{
    // Held for the whole call, so flint_cleanup runs on every exit, including the throws.
    const Aufraeumen aufraeumen;
    // Precision doubles with each try: bits = 256 tries 256, 512 and so on up to 2^20 bits, and
    // the first try that decides ends the search.
    for (long b = bits; b <= Hoechstbits; b *= 2)
        if (const auto anzahl = Versuche(grenzen, breite, hoehe, i, r, grad, itermax, b, stop))
            return *anzahl;
    throw Fehler("Die Schrittzahl eines Punktes ließ sich auch mit " + std::to_string(Hoechstbits)
                 + " Bit nicht sicher bestimmen");
}

} // namespace fraktal::tief
