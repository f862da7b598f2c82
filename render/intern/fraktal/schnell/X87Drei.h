#pragma once

#include <cstddef>
#include <cstdint>

namespace fraktal::x87 {

// Steps of one block per orbit: a multiple of the periods 1, 2, 3, 4 and 6,
// which the cycle compare at block ends then finds without delay.
inline constexpr std::int32_t Grad2Block = 12;

// The states of three orbits of z -> z^2 - c at one block end.
struct Grad2Stand {
    long double x[3];
    long double y[3];
};

// Three orbits of one grid row, stepped together in blocks.
struct Grad2Drei {
    Grad2Stand stand[2]; // start and end of a block, the roles alternating
    long double cRe[3];
    long double cIm; // shared: all points lie in one row
    // The saved x of each orbit's cycle detection; its significand is
    // compared with that of x at every block end.
    long double gemerktX[3];
};

static_assert(sizeof(long double) == 16 && offsetof(Grad2Stand, y) == 48 && sizeof(Grad2Stand) == 96
                  && offsetof(Grad2Drei, cRe) == 192 && offsetof(Grad2Drei, cIm) == 240
                  && offsetof(Grad2Drei, gemerktX) == 256,
              "the kernel addresses the fields by these offsets");

// Where the blocks of Grad2Bloecke ended.
struct Grad2Ende {
    std::int32_t bloecke; // blocks made by each orbit, >= 1
    int anfang;           // stand[anfang]: state before the last block; the other: after it
};

// From stand[0], runs at most bloecke >= 1 blocks of Grad2Block steps of all
// three orbits, without any check between the steps of a block. After each
// block it stops if, for some orbit, |x| >= 2 or |y| >= 2 (read off the
// stored exponent: the filter of a possible escape) or the significand of x
// equals that of gemerktX (a possible cycle). Each step is Schritt<Grad2>'s
// operation for operation: x' = (x*x - y*y) - cRe, y' = (x*y + x*y) - cIm,
// each operation rounded once to the 64-bit significand, so the states are
// bit for bit those of Iteriere<Grad2>. The caller guarantees that no value
// overflows (see Grad2Zeile).
//
// Why three: each orbit is a chain of dependent multiplies and subtractions
// (about 14 cycles of latency per step); three independent chains keep the
// multiplier busy. Each step needs three FMUL and two FLDT (cRe, cIm: the
// registers are full), both on the multiplier's port on current cores, so
// about 5 cycles per orbit step is the limit; four orbits would spill. The
// register plan: between steps st0..st5 = x0 y0 x1 y1 x2 y2. The step of the
// orbit at st(i), st(i+1) pushes x*x and y*y (8 registers), forms d, then
// x' = d - cRe, exchanges x' with the old x, multiplies x*y in place of it,
// doubles, subtracts cIm and pops y' into the old y. One FXCH (renaming, no
// work) per step. AT&T operand order: "fsubrp %st, %st(1)" is
// st1 = st1 - st0, popped.
inline Grad2Ende Grad2Bloecke(Grad2Drei& d, std::int32_t bloecke)
{
    Grad2Stand* s = &d.stand[0];
    Grad2Stand* e = &d.stand[1];
    std::int32_t rest = bloecke;
    std::uint64_t t;
    asm("1:\n\t"
        "fldt 80(%[s])\n\t"
        "fldt 32(%[s])\n\t"
        "fldt 64(%[s])\n\t"
        "fldt 16(%[s])\n\t"
        "fldt 48(%[s])\n\t"
        "fldt 0(%[s])\n\t" // x0 y0 x1 y1 x2 y2
        ".rept %c[block]\n\t"
        "fld %%st(0)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fld %%st(2)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fsubrp %%st, %%st(1)\n\t" // d x0 y0 ..
        "fldt 192(%[d])\n\t"
        "fsubrp %%st, %%st(1)\n\t" // x0' x0 y0 ..
        "fxch %%st(1)\n\t"
        "fmul %%st(2), %%st\n\t"
        "fadd %%st(0), %%st\n\t"
        "fldt 240(%[d])\n\t"
        "fsubrp %%st, %%st(1)\n\t" // y0' x0' y0 ..
        "fstp %%st(2)\n\t"         // x0' y0' x1 y1 x2 y2
        "fld %%st(2)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fld %%st(4)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fsubrp %%st, %%st(1)\n\t"
        "fldt 208(%[d])\n\t"
        "fsubrp %%st, %%st(1)\n\t" // x1' x0 y0 x1 y1 ..
        "fxch %%st(3)\n\t"
        "fmul %%st(4), %%st\n\t"
        "fadd %%st(0), %%st\n\t"
        "fldt 240(%[d])\n\t"
        "fsubrp %%st, %%st(1)\n\t"
        "fstp %%st(4)\n\t" // x0 y0 x1' y1' x2 y2
        "fld %%st(4)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fld %%st(6)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fsubrp %%st, %%st(1)\n\t"
        "fldt 224(%[d])\n\t"
        "fsubrp %%st, %%st(1)\n\t"
        "fxch %%st(5)\n\t"
        "fmul %%st(6), %%st\n\t"
        "fadd %%st(0), %%st\n\t"
        "fldt 240(%[d])\n\t"
        "fsubrp %%st, %%st(1)\n\t"
        "fstp %%st(6)\n\t" // x0 y0 x1 y1 x2' y2'
        ".endr\n\t"
        "fstpt 0(%[e])\n\t"
        "fstpt 48(%[e])\n\t"
        "fstpt 16(%[e])\n\t"
        "fstpt 64(%[e])\n\t"
        "fstpt 32(%[e])\n\t"
        "fstpt 80(%[e])\n\t"
        "subl $1, %[rest]\n\t"
        // Sign and exponent word: 0x4000 and above is |v| >= 2 (or not finite).
        "movzwl 8(%[e]), %k[t]\n\t"
        "andl $0x7fff, %k[t]\n\t"
        "cmpl $0x3fff, %k[t]\n\t"
        "ja 9f\n\t"
        "movzwl 56(%[e]), %k[t]\n\t"
        "andl $0x7fff, %k[t]\n\t"
        "cmpl $0x3fff, %k[t]\n\t"
        "ja 9f\n\t"
        "movzwl 24(%[e]), %k[t]\n\t"
        "andl $0x7fff, %k[t]\n\t"
        "cmpl $0x3fff, %k[t]\n\t"
        "ja 9f\n\t"
        "movzwl 72(%[e]), %k[t]\n\t"
        "andl $0x7fff, %k[t]\n\t"
        "cmpl $0x3fff, %k[t]\n\t"
        "ja 9f\n\t"
        "movzwl 40(%[e]), %k[t]\n\t"
        "andl $0x7fff, %k[t]\n\t"
        "cmpl $0x3fff, %k[t]\n\t"
        "ja 9f\n\t"
        "movzwl 88(%[e]), %k[t]\n\t"
        "andl $0x7fff, %k[t]\n\t"
        "cmpl $0x3fff, %k[t]\n\t"
        "ja 9f\n\t"
        "movq 0(%[e]), %[t]\n\t"
        "cmpq 256(%[d]), %[t]\n\t"
        "je 9f\n\t"
        "movq 16(%[e]), %[t]\n\t"
        "cmpq 272(%[d]), %[t]\n\t"
        "je 9f\n\t"
        "movq 32(%[e]), %[t]\n\t"
        "cmpq 288(%[d]), %[t]\n\t"
        "je 9f\n\t"
        "testl %[rest], %[rest]\n\t"
        "jz 9f\n\t"
        "xchgq %[s], %[e]\n\t"
        "jmp 1b\n"
        "9:"
        : [s] "+r"(s), [e] "+r"(e), [rest] "+r"(rest), [t] "=&r"(t)
        : [d] "r"(&d), [block] "i"(Grad2Block)
        : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return {bloecke - rest, s == &d.stand[0] ? 0 : 1};
}

} // namespace fraktal::x87
