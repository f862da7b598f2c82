#pragma once

#include <cstddef>
#include <cstdint>

namespace fraktal::x87 {

// Two orbits of z -> z^2 - c of the same grid row, stepped together.
struct Grad2Paar {
    long double x[2];
    long double y[2];
    long double cRe[2];
    long double cIm; // shared: both points lie in one row
    // |z_m|^2 of each orbit's saved value, formed as x*x + y*y.
    long double sGemerkt[2];
};

static_assert(sizeof(long double) == 16 && offsetof(Grad2Paar, y) == 32
                  && offsetof(Grad2Paar, cRe) == 64 && offsetof(Grad2Paar, cIm) == 96
                  && offsetof(Grad2Paar, sGemerkt) == 112,
              "the kernel addresses the fields by these offsets");

inline constexpr float Grad2Schranke = 10;

// Steps both orbits (schritte >= 1 times at most) and reports in gemacht how
// many steps each made. Before each step of an orbit (except the first,
// whose state the caller has checked) it forms |z|^2 = x*x + y*y of the
// current z and stops, without that step, if 10 < |z|^2 or |z|^2 == sGemerkt;
// the squares are those the step itself then uses. So on return either both
// made schritte steps, or the orbit whose check stopped the run stands at
// that state and A is at most one step ahead of B (A's step of a round comes
// first). Each step is Schritt<Grad2>'s operation for operation:
// x' = (x*x - y*y) - cRe, y' = (x*y + x*y) - cIm, every operation rounded once
// to the 64-bit significand, so the orbits are bit for bit those of
// Iteriere<Grad2>. All values must be finite (an unordered comparison would
// count as a stop).
//
// Why two: one orbit is a chain of dependent multiplies and subtractions, each
// waiting for the last; the other orbit's independent chain fills those waits.
// With two chains the multiplier's throughput is the limit, so the squares of
// the check are the ones the step uses and no product is formed twice.
// Plain C++ of the same does not get there (the compiler spills the extended
// values out of the eight x87 registers), hence the hand-kept register plan:
//   round entry/exit  st0 = xA, st1 = yA, st2 = xB, st3 = yB, st4 = cIm
//   an orbit's part works on the orbit on top (x, y in st0, st1): its two
//   squares, then (check) s and d = x*x - y*y and the bound 10 or the saved
//   |z|^2, eight registers at most; x' lands in place, y' by one FSTP.
//   Four FXCH (register renaming, no work) swap the orbits around B's part.
// AT&T operand order: "fsub %st(i), %st" is st0 = st0 - st(i), and (the
// assembler's swapped naming) "fsubrp %st, %st(i)" is st(i) = st(i) - st0,
// popped.
inline void Grad2Schritte(Grad2Paar& p, std::int32_t schritte, std::int32_t (&gemacht)[2])
{
    std::int32_t rest = schritte;
    std::int32_t vorsprung = 0; // 1: A made one step more than B
    asm("fldt 96(%[p])\n\t"     // cIm
        "fldt 48(%[p])\n\t"     // yB cIm
        "fldt 16(%[p])\n\t"     // xB yB cIm
        "fldt 32(%[p])\n\t"     // yA xB yB cIm
        "fldt 0(%[p])\n"        // xA yA xB yB cIm
        "1:\n\t"
        // Orbit A.
        "fld %%st(0)\n\t"
        "fmul %%st(0), %%st\n\t" // a2 = x*x, x y p q cIm (p, q: the other orbit)
        "fld %%st(2)\n\t"
        "fmul %%st(0), %%st\n\t" // b2 = y*y, a2 x y p q cIm
        "cmpl %[k], %[rest]\n\t"
        "je 2f\n\t" // the entry state was checked by the caller
        "fld %%st(1)\n\t"
        "fadd %%st(1), %%st\n\t" // s = a2 + b2, b2 a2 ..
        "fxch %%st(1)\n\t"
        "fsubrp %%st, %%st(2)\n\t" // s, d = a2 - b2, x y p q cIm
        "flds %[schranke]\n\t"
        "fcomip %%st(1), %%st\n\t"
        "jb 5f\n\t" // 10 < s
        "fldt 112(%[p])\n\t"
        "fucomip %%st(1), %%st\n\t"
        "fstp %%st(0)\n\t" // d x y p q cIm; flags kept
        "je 4f\n\t"        // s == sGemerkt
        "jmp 3f\n"
        "2:\n\t"
        "fsubrp %%st, %%st(1)\n" // d x y p q cIm
        "3:\n\t"
        "fldt 64(%[p])\n\t"
        "fsubrp %%st, %%st(1)\n\t" // x' = d - cRe, x y p q cIm
        "fxch %%st(1)\n\t"
        "fmul %%st(2), %%st\n\t" // x*y x' y p q cIm
        "fadd %%st(0), %%st\n\t" // x*y + x*y
        "fsub %%st(5), %%st\n\t" // y' = .. - cIm, x' y p q cIm
        "fstp %%st(2)\n\t"       // x' y' p q cIm
        "fxch %%st(2)\n\t"       // swap the orbits: (st0 st2)(st1 st3)
        "fxch %%st(1)\n\t"
        "fxch %%st(3)\n\t"
        "fxch %%st(1)\n\t"
        // Orbit B, now on top.
        "fld %%st(0)\n\t"
        "fmul %%st(0), %%st\n\t" // a2 = x*x, x y p q cIm (p, q: the other orbit)
        "fld %%st(2)\n\t"
        "fmul %%st(0), %%st\n\t" // b2 = y*y, a2 x y p q cIm
        "cmpl %[k], %[rest]\n\t"
        "je 2f\n\t" // the entry state was checked by the caller
        "fld %%st(1)\n\t"
        "fadd %%st(1), %%st\n\t" // s = a2 + b2, b2 a2 ..
        "fxch %%st(1)\n\t"
        "fsubrp %%st, %%st(2)\n\t" // s, d = a2 - b2, x y p q cIm
        "flds %[schranke]\n\t"
        "fcomip %%st(1), %%st\n\t"
        "jb 7f\n\t" // 10 < s
        "fldt 128(%[p])\n\t"
        "fucomip %%st(1), %%st\n\t"
        "fstp %%st(0)\n\t" // d x y p q cIm; flags kept
        "je 6f\n\t"        // s == sGemerkt
        "jmp 3f\n"
        "2:\n\t"
        "fsubrp %%st, %%st(1)\n" // d x y p q cIm
        "3:\n\t"
        "fldt 80(%[p])\n\t"
        "fsubrp %%st, %%st(1)\n\t" // x' = d - cRe, x y p q cIm
        "fxch %%st(1)\n\t"
        "fmul %%st(2), %%st\n\t" // x*y x' y p q cIm
        "fadd %%st(0), %%st\n\t" // x*y + x*y
        "fsub %%st(5), %%st\n\t" // y' = .. - cIm, x' y p q cIm
        "fstp %%st(2)\n\t"       // x' y' p q cIm
        "fxch %%st(2)\n\t"       // swap the orbits: (st0 st2)(st1 st3)
        "fxch %%st(1)\n\t"
        "fxch %%st(3)\n\t"
        "fxch %%st(1)\n\t"
        "subl $1, %[rest]\n\t"
        "jnz 1b\n\t"
        "jmp 9f\n"
        "5:\n\t" // A stopped: s d xA yA xB yB cIm
        "fstp %%st(0)\n"
        "4:\n\t" // A stopped: d xA yA xB yB cIm
        "fstp %%st(0)\n\t"
        "jmp 9f\n"
        "7:\n\t" // B stopped: s d xB yB xA yA cIm
        "fstp %%st(0)\n"
        "6:\n\t" // B stopped: d xB yB xA yA cIm
        "fstp %%st(0)\n\t"
        "fxch %%st(2)\n\t" // swap the orbits: (st0 st2)(st1 st3)
        "fxch %%st(1)\n\t"
        "fxch %%st(3)\n\t"
        "fxch %%st(1)\n\t"
        "movl $1, %[vorsprung]\n"
        "9:\n\t"
        "fstpt 0(%[p])\n\t"
        "fstpt 32(%[p])\n\t"
        "fstpt 16(%[p])\n\t"
        "fstpt 48(%[p])\n\t"
        "fstp %%st(0)"
        : [rest] "+r"(rest), [vorsprung] "+r"(vorsprung), "+m"(p)
        : [p] "r"(&p), [k] "r"(schritte), [schranke] "m"(Grad2Schranke)
        : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    gemacht[1] = schritte - rest;
    gemacht[0] = gemacht[1] + vorsprung;
}

} // namespace fraktal::x87
