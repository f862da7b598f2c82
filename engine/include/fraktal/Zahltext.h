#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fraktal {

// Conversions between numbers and edit texts. Texts are UTF-8; the decimal
// separator (one or more UTF-8 bytes, e.g. "," or ".") is always passed in.

// General format with 15 significant digits: fixed where it fits, otherwise
// scientific ("1e+20"); no thousands separators, no trailing zeros.
std::string ZahlZuText(long double wert, std::string_view dezimaltrenner);

// Blanks, sign, digits, separator and digits (at least one digit or the
// separator), then an optional exponent E/e, sign, digits, then blanks;
// nothing else. Converted without passing through double. Throws
// Konvertierungsfehler "'<text>' ist kein gültiger Gleitkommawert" for any
// other text and for a value beyond the extended range; a value too small
// for the range becomes a denormal or zero.
long double TextZuZahl(std::string_view text, std::string_view dezimaltrenner);

// The grammar of TextZuZahl alone: the text rebuilt in C notation (sign,
// digits, '.', digits, optional 'e', sign, digits), every digit kept, for
// readers of any precision. Throws the same Konvertierungsfehler for a text
// outside the grammar; the value's range is not checked.
std::string ZahltextInCSchreibweise(std::string_view text, std::string_view dezimaltrenner);

// Blanks, sign, then decimal digits, or hexadecimal digits after "$", "x" or
// "0x"; nothing may follow. Throws Konvertierungsfehler
// "'<text>' ist kein gültiger Integerwert" for any other text and for a value
// outside the signed 32-bit range.
std::int32_t TextZuGanzzahl(std::string_view text);

std::string GanzzahlZuText(std::int32_t wert);

} // namespace fraktal
