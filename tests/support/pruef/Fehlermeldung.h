#pragma once

#include "fraktal/Fehler.h"

#include <optional>
#include <string>

namespace pruef {

// The message of the floating-point error that zeichne() throws, or none
// when it draws to the end.
std::optional<std::string> Meldung(const auto& zeichne)
{
    try {
        zeichne();
    } catch (const fraktal::Gleitkommafehler& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace pruef
