#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fraktal {

// The bytes of a PNG file from its start.
class Pngquelle {
public:
    virtual ~Pngquelle() = default;

    // Up to ziel.size() bytes; fewer only at the end (none there).
    virtual std::size_t Lies(std::span<unsigned char> ziel) = 0;

    // The bytes that are left to read.
    virtual std::uint64_t Rest() const = 0;
};

// A PNG held in memory (the fuzz target, the tests).
class Speicherquelle final : public Pngquelle {
public:
    explicit Speicherquelle(std::span<const unsigned char> daten) : daten_(daten) { }

    std::size_t Lies(std::span<unsigned char> ziel) override;
    std::uint64_t Rest() const override { return daten_.size(); }

private:
    std::span<const unsigned char> daten_;
};

enum class Pngbefund {
    Ansicht,      // text holds the view's text
    KeineAnsicht, // a sound PNG without the view's chunk before its image data
    Beschaedigt,  // not a PNG, cut short, a bad length or checksum, bad compressed data
};

struct Pngtext {
    Pngbefund befund;
    // UTF-8, from at most AnsichtHoechstlaenge + 1 bytes of the file (Latin-1
    // of tEXt and zTXt may take two bytes a character).
    std::string text;
};

// The first tEXt, zTXt or iTXt chunk keyed Ansichtskennung, looked for
// from the signature up to the first IDAT, every chunk's CRC checked on the
// way. Other chunks are skipped unread, so memory stays at a few buffers
// whatever the file holds; a compressed text is inflated only up to one
// byte beyond AnsichtHoechstlaenge, enough for the view's reader to refuse
// it as too long. A length beyond the file is refused before anything is
// read for it.
Pngtext LiesPngansicht(Pngquelle& quelle);

} // namespace fraktal
