#pragma once

#include <stdexcept>
#include <string>

namespace fraktal {

// Every error the engine reports carries the program's own German message
// (UTF-8), ready to be shown to the user as it is.
class Fehler : public std::runtime_error {
public:
    explicit Fehler(const std::string& meldung) : std::runtime_error(meldung) { }
};

// The message as the program shows it: with a full stop appended when its
// last character sorts after '.' (a letter, a digit, any non-ASCII
// character), so the conversion messages always end with one.
inline std::string Fehlertext(std::string meldung)
{
    if (!meldung.empty() && static_cast<unsigned char>(meldung.back()) > '.')
        meldung += '.';
    return meldung;
}

// A text that is not a number of the expected kind.
class Konvertierungsfehler : public Fehler {
public:
    using Fehler::Fehler;
};

// Overflow, invalid operation or division by zero in extended arithmetic.
class Gleitkommafehler : public Fehler {
public:
    using Fehler::Fehler;
};

// Settings the engine cannot draw with (itermax below 1, unknown type).
class Parameterfehler : public Fehler {
public:
    using Fehler::Fehler;
};

} // namespace fraktal
