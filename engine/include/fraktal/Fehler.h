#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fraktal {

// Every error the engine reports carries the program's own German message
// (UTF-8). Meldung() is the whole of it; what() ends at the first NUL, which
// a user's text inside it may contain.
class Fehler : public std::runtime_error {
public:
    explicit Fehler(const std::string& meldung)
        : std::runtime_error(meldung)
        , meldung_(std::make_shared<const std::string>(meldung))
    {
    }

    const std::string& Meldung() const noexcept { return *meldung_; }

private:
    std::shared_ptr<const std::string> meldung_; // shared: copies cannot throw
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

// A text that is not a number of the expected kind. The message is
// vor + the text + nach; Eingabe() is the text as it stands in it.
class Konvertierungsfehler : public Fehler {
public:
    Konvertierungsfehler(std::string_view vor, std::string_view eingabe, std::string_view nach)
        : Fehler(std::string(vor).append(eingabe).append(nach))
        , anfang_(vor.size())
        , laenge_(eingabe.size())
    {
    }

    std::string_view Vor() const noexcept { return std::string_view(Meldung()).substr(0, anfang_); }
    std::string_view Eingabe() const noexcept
    {
        return std::string_view(Meldung()).substr(anfang_, laenge_);
    }
    std::string_view Nach() const noexcept
    {
        return std::string_view(Meldung()).substr(anfang_ + laenge_);
    }

private:
    std::size_t anfang_;
    std::size_t laenge_;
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
