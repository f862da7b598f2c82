#include "fraktal/Ansicht.h"
#include "fraktal/Pngansicht.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

// Any bytes as a PNG: the reader finds the view's text, none, or a damaged
// file, and never returns a text beyond the limit it promises. A text it
// returns must be read or refused by the view's reader (any other
// exception ends the run).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fraktal::Speicherquelle quelle(std::span<const unsigned char>(daten, groesse));
    const fraktal::Pngtext gelesen = fraktal::LiesPngansicht(quelle);
    if (gelesen.text.size() > 2 * (fraktal::AnsichtHoechstlaenge + 1)) {
        std::fprintf(stderr, "text of %zu bytes\n", gelesen.text.size());
        std::abort();
    }
    if (gelesen.befund != fraktal::Pngbefund::Ansicht) {
        if (!gelesen.text.empty())
            std::abort();
        return 0;
    }
    try {
        fraktal::TextZuAnsicht(gelesen.text);
    } catch (const fraktal::Ansichtsfehler&) {
    }
    return 0;
}
