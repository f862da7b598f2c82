#include "fraktal/Ansicht.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void verletzt(const char* was, std::string_view text)
{
    std::fprintf(stderr, "%s: '%.*s'\n", was, static_cast<int>(text.size()), text.data());
    std::abort();
}

} // namespace

// The first byte picks the source (file or clipboard). A text that is read
// must write back to a text that reads to the same view; anything else must
// be refused with Ansichtsfehler (any other exception ends the run).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0)
        return 0;
    const auto quelle = daten[0] % 2 == 0 ? fraktal::Ansichtsquelle::Datei
                                          : fraktal::Ansichtsquelle::Zwischenablage;
    const std::string_view text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    fraktal::Ansicht ansicht;
    try {
        ansicht = fraktal::TextZuAnsicht(text, quelle);
    } catch (const fraktal::Ansichtsfehler& e) {
        if (std::string_view(e.what()).empty())
            verletzt("empty message", text);
        return 0;
    }
    std::string geschrieben;
    try {
        geschrieben = fraktal::AnsichtZuText(ansicht);
    } catch (const fraktal::Ansichtsfehler&) {
        verletzt("a view that was read cannot be written", text);
    }
    try {
        if (!(fraktal::TextZuAnsicht(geschrieben) == ansicht))
            verletzt("view changes on reading back", geschrieben);
    } catch (const fraktal::Ansichtsfehler&) {
        verletzt("written view is refused", geschrieben);
    }
    return 0;
}
