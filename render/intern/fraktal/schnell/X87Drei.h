#pragma once

#include "fraktal/schnell/Bloecke.h"

#include <cstddef>
#include <cstdint>

namespace fraktal::x87 {

using Grad2Drei = detail::Blockdaten<3>;
using Grad2Stand = detail::Blockstand<3>;

static_assert(sizeof(long double) == 16 && offsetof(Grad2Stand, y) == 48 && sizeof(Grad2Stand) == 96
                  && offsetof(Grad2Drei, cRe) == 192 && offsetof(Grad2Drei, cIm) == 240
                  && offsetof(Grad2Drei, gemerktX) == 256
                  && detail::Blocklaenge<Funktionstyp::Grad2> == 12,
              "the kernel addresses the fields by these offsets");

// From stand[0], runs at most bloecke >= 1 blocks of 12 steps of all three
// orbits, without any check between the steps of a block. After each block
// it stops where detail::Blockhalt holds (|x| >= 2 or |y| >= 2 read off the
// stored exponents, the significands of x compared as integers). Each step is Schritt<Grad2>'s
// operation for operation: x' = (x*x - y*y) - cRe, y' = (x*y + x*y) - cIm,
// each operation rounded once to the 64-bit significand, so the states are
// bit for bit those of Iteriere<Grad2>. The caller guarantees that no value
// overflows (see Blockzeile).
//
// Why three: each orbit is a chain of dependent multiplies and subtractions
// (about 14 cycles of latency per step); three independent chains keep the
// multiplier busy, and four would not fit the eight registers. The register
// plan: between steps st0..st6 = x0 y0 x1 y1 x2 y2 cIm, so that each step
// loads only its cRe from memory (an 80-bit load is a slow instruction).
// The step of the orbit at st(a), st(a+1) leaves one register for work: it
// pushes a copy of x, forms y' = (x*y + x*y) - cIm there and exchanges it
// with y; squares y and then x in place (FXCH brings each to the top; it is
// renamed, not executed); forms d = x*x - y*y and pops it into the
// register of y*y; and subtracts the loaded cRe from d, popping it: x' and
// y' stand where x and y stood. The seven values stay in the registers from
// block to block; a block end stores copies for the checks, the replay and
// the caller, so no load waits for a store. AT&T operand order:
// "fsubrp %st, %st(1)" is st1 = st1 - st0, popped; "fsub %st(1), %st" is
// st0 = st0 - st1.
//
// Never inlined: the code needs all eight registers, so the x87 stack must
// be empty on entry, and at a call the ABI guarantees that. Inlined into
// the row loop, one build of it gave counts that differed from the plain
// loop's, although all registers are declared clobbered; as a call it
// gives the same counts in every build.
[[gnu::noinline]] inline detail::Blockende Grad2Bloecke(Grad2Drei& d, std::int32_t bloecke)
{
    Grad2Stand* s = &d.stand[0];
    Grad2Stand* e = &d.stand[1];
    std::int32_t rest = bloecke;
    std::uint64_t t;
    asm("fldt 240(%[d])\n\t"
        "fldt 80(%[s])\n\t"
        "fldt 32(%[s])\n\t"
        "fldt 64(%[s])\n\t"
        "fldt 16(%[s])\n\t"
        "fldt 48(%[s])\n\t"
        "fldt 0(%[s])\n" // x0 y0 x1 y1 x2 y2 cIm
        "1:\n\t"
        ".rept %c[block]\n\t"
        "fld %%st(0)\n\t"
        "fmul %%st(2), %%st\n\t"
        "fadd %%st(0), %%st\n\t"
        "fsub %%st(7), %%st\n\t" // y0' x0 y0 .. cIm
        "fxch %%st(2)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fxch %%st(1)\n\t"
        "fmul %%st(0), %%st\n\t" // x0*x0 y0*y0 y0' ..
        "fsub %%st(1), %%st\n\t"
        "fstp %%st(1)\n\t" // d y0' x1 ..
        "fldt 192(%[d])\n\t"
        "fsubrp %%st, %%st(1)\n\t" // x0' y0' x1 y1 x2 y2 cIm
        "fld %%st(2)\n\t"
        "fmul %%st(4), %%st\n\t"
        "fadd %%st(0), %%st\n\t"
        "fsub %%st(7), %%st\n\t"
        "fxch %%st(4)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fxch %%st(3)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fsub %%st(3), %%st\n\t"
        "fstp %%st(3)\n\t"
        "fldt 208(%[d])\n\t"
        "fsubrp %%st, %%st(3)\n\t"
        "fld %%st(4)\n\t"
        "fmul %%st(6), %%st\n\t"
        "fadd %%st(0), %%st\n\t"
        "fsub %%st(7), %%st\n\t"
        "fxch %%st(6)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fxch %%st(5)\n\t"
        "fmul %%st(0), %%st\n\t"
        "fsub %%st(5), %%st\n\t"
        "fstp %%st(5)\n\t"
        "fldt 224(%[d])\n\t"
        "fsubrp %%st, %%st(5)\n\t"
        ".endr\n\t"
        "fld %%st(0)\n\t"
        "fstpt 0(%[e])\n\t"
        "fld %%st(1)\n\t"
        "fstpt 48(%[e])\n\t"
        "fld %%st(2)\n\t"
        "fstpt 16(%[e])\n\t"
        "fld %%st(3)\n\t"
        "fstpt 64(%[e])\n\t"
        "fld %%st(4)\n\t"
        "fstpt 32(%[e])\n\t"
        "fld %%st(5)\n\t"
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
        "9:\n\t"
        "fstp %%st(0)\n\t"
        "fstp %%st(0)\n\t"
        "fstp %%st(0)\n\t"
        "fstp %%st(0)\n\t"
        "fstp %%st(0)\n\t"
        "fstp %%st(0)\n\t"
        "fstp %%st(0)"
        : [s] "+r"(s), [e] "+r"(e), [rest] "+r"(rest), [t] "=&r"(t)
        : [d] "r"(&d), [block] "i"(detail::Blocklaenge<Funktionstyp::Grad2>)
        : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return {bloecke - rest, s == &d.stand[0] ? 0 : 1};
}

} // namespace fraktal::x87
