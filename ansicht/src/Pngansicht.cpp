#include "fraktal/Pngansicht.h"

#include "fraktal/Ansicht.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace fraktal {

std::size_t Speicherquelle::Lies(std::span<unsigned char> ziel)
{
    const std::size_t n = std::min(ziel.size(), daten_.size());
    std::copy_n(daten_.begin(), n, ziel.begin());
    daten_ = daten_.subspan(n);
    return n;
}

namespace {

constexpr std::array<unsigned char, 8> Signatur{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// PNG chunk lengths stay below 2^31.
constexpr std::uint32_t HoechsteChunklaenge = 0x7FFFFFFF;
// One byte beyond the limit: enough for the view's reader to see "too long".
constexpr std::size_t Textgrenze = AnsichtHoechstlaenge + 1;
constexpr std::size_t Puffergroesse = std::size_t{1} << 16;

using Typ = std::array<unsigned char, 4>;

constexpr Typ Als(std::string_view name)
{
    return {Typ::value_type(name[0]), Typ::value_type(name[1]), Typ::value_type(name[2]),
            Typ::value_type(name[3])};
}

std::uint32_t Gross(std::span<const unsigned char, 4> b)
{
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8)
        | std::uint32_t{b[3]};
}

bool Liest(Pngquelle& quelle, std::span<unsigned char> ziel)
{
    return quelle.Lies(ziel) == ziel.size();
}

// The data of one chunk, read through a buffer and summed into its CRC as
// it is read.
class Chunkleser {
public:
    Chunkleser(Pngquelle& quelle, std::uint32_t laenge, const Typ& typ)
        : quelle_(quelle)
        , rest_(laenge)
        , puffer_(std::min<std::size_t>(laenge, Puffergroesse))
        , crc_(crc32(0, typ.data(), typ.size()))
    {
    }

    // The next byte; none at the chunk's end.
    std::optional<unsigned char> Byte()
    {
        if (anfang_ == ende_ && !Fuelle())
            return std::nullopt;
        return puffer_[anfang_++];
    }

    // The next bytes, as many as are buffered; empty at the chunk's end.
    std::span<const unsigned char> Stueck()
    {
        if (anfang_ == ende_ && !Fuelle())
            return {};
        const std::span<const unsigned char> stueck(puffer_.data() + anfang_, ende_ - anfang_);
        anfang_ = ende_;
        return stueck;
    }

    // Reads what is left and the CRC; true when every byte was there and
    // the CRC matches.
    bool Ende()
    {
        anfang_ = ende_;
        while (Fuelle())
            anfang_ = ende_;
        std::array<unsigned char, 4> crc{};
        return !kurz_ && Liest(quelle_, crc) && Gross(crc) == crc_;
    }

private:
    bool Fuelle()
    {
        const std::size_t n = std::min<std::size_t>(rest_, puffer_.size());
        if (n == 0 || kurz_)
            return false;
        if (!Liest(quelle_, std::span(puffer_).first(n))) {
            kurz_ = true;
            return false;
        }
        crc_ = crc32(crc_, puffer_.data(), static_cast<uInt>(n));
        rest_ -= static_cast<std::uint32_t>(n);
        anfang_ = 0;
        ende_ = n;
        return true;
    }

    Pngquelle& quelle_;
    std::uint32_t rest_; // not yet read into the buffer
    std::vector<unsigned char> puffer_;
    std::size_t anfang_ = 0;
    std::size_t ende_ = 0;
    uLong crc_;
    bool kurz_ = false;
};

// zlib's inflate state, ended however the reading ends.
class Entpacker {
public:
    Entpacker() { gut_ = inflateInit(&strom_) == Z_OK; }
    ~Entpacker() { inflateEnd(&strom_); }
    Entpacker(const Entpacker&) = delete;
    Entpacker& operator=(const Entpacker&) = delete;

    // The inflated text, at most Textgrenze bytes; none for bad or cut data.
    std::optional<std::string> Text(Chunkleser& chunk)
    {
        std::string text(Textgrenze, '\0');
        strom_.next_out = reinterpret_cast<Bytef*>(text.data());
        strom_.avail_out = static_cast<uInt>(text.size());
        int ergebnis = gut_ ? Z_OK : Z_MEM_ERROR;
        while (ergebnis == Z_OK && strom_.avail_out > 0) {
            if (strom_.avail_in == 0) {
                const std::span<const unsigned char> stueck = chunk.Stueck();
                if (stueck.empty())
                    return std::nullopt;
                // zlib does not write through next_in.
                strom_.next_in = const_cast<Bytef*>(stueck.data());
                strom_.avail_in = static_cast<uInt>(stueck.size());
            }
            ergebnis = inflate(&strom_, Z_NO_FLUSH);
        }
        if (ergebnis != Z_STREAM_END && strom_.avail_out > 0)
            return std::nullopt;
        text.resize(text.size() - strom_.avail_out);
        return text;
    }

private:
    z_stream strom_{};
    bool gut_;
};

// The bytes up to the end of the chunk, at most Textgrenze of them.
std::string Roh(Chunkleser& chunk)
{
    std::string text;
    for (std::span<const unsigned char> s = chunk.Stueck(); !s.empty() && text.size() < Textgrenze;
         s = chunk.Stueck())
        text.append(reinterpret_cast<const char*>(s.data()),
                    std::min(s.size(), Textgrenze - text.size()));
    return text;
}

// tEXt and zTXt are Latin-1.
std::string Utf8(std::string_view latin1)
{
    std::string text;
    text.reserve(latin1.size());
    for (const char z : latin1) {
        const auto b = static_cast<unsigned char>(z);
        if (b < 0x80) {
            text.push_back(z);
        } else {
            text.push_back(static_cast<char>(0xC0 | (b >> 6)));
            text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return text;
}

// Reads the bytes up to and including the next NUL; false at the chunk's end.
bool UeberNull(Chunkleser& chunk)
{
    for (std::optional<unsigned char> b = chunk.Byte(); b; b = chunk.Byte())
        if (*b == 0)
            return true;
    return false;
}

bool HatSchluessel(Chunkleser& chunk)
{
    for (const char z : Ansichtskennung)
        if (chunk.Byte() != static_cast<unsigned char>(z))
            return false;
    return chunk.Byte() == 0;
}

// The text after the keyword: compression method 0 (zlib) is the only one.
std::optional<std::string> Text(Chunkleser& chunk, const Typ& typ)
{
    if (typ == Als("tEXt"))
        return Utf8(Roh(chunk));
    if (typ == Als("zTXt")) {
        if (chunk.Byte() != 0)
            return std::nullopt;
        std::optional<std::string> text = Entpacker().Text(chunk);
        return text ? std::optional(Utf8(*text)) : std::nullopt;
    }
    const std::optional<unsigned char> gepackt = chunk.Byte();
    const std::optional<unsigned char> methode = chunk.Byte();
    if (!gepackt || *gepackt > 1 || methode != 0 || !UeberNull(chunk) || !UeberNull(chunk))
        return std::nullopt;
    return *gepackt == 1 ? Entpacker().Text(chunk) : Roh(chunk);
}

bool IstText(const Typ& typ)
{
    return typ == Als("tEXt") || typ == Als("zTXt") || typ == Als("iTXt");
}

bool IstTypname(const Typ& typ)
{
    return std::all_of(typ.begin(), typ.end(), [](unsigned char b) {
        return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    });
}

} // namespace

Pngtext LiesPngansicht(Pngquelle& quelle)
{
    const Pngtext beschaedigt{Pngbefund::Beschaedigt, {}};
    std::array<unsigned char, 8> kopf{};
    if (!Liest(quelle, kopf) || kopf != Signatur)
        return beschaedigt;
    for (bool erster = true;; erster = false) {
        if (!Liest(quelle, kopf))
            return beschaedigt;
        const std::uint32_t laenge = Gross(std::span(kopf).first<4>());
        const Typ typ{kopf[4], kopf[5], kopf[6], kopf[7]};
        // Checked before a byte of the data is read: the data and its CRC
        // must be in the file.
        if (laenge > HoechsteChunklaenge || quelle.Rest() < std::uint64_t{laenge} + 4
            || !IstTypname(typ) || erster != (typ == Als("IHDR")) || typ == Als("IEND"))
            return beschaedigt;
        if (typ == Als("IDAT"))
            return {Pngbefund::KeineAnsicht, {}};
        Chunkleser chunk(quelle, laenge, typ);
        std::optional<std::string> text;
        if (IstText(typ) && HatSchluessel(chunk)) {
            text = Text(chunk, typ);
            if (!text)
                return beschaedigt;
        }
        if (!chunk.Ende())
            return beschaedigt;
        if (text)
            return {Pngbefund::Ansicht, std::move(*text)};
    }
}

} // namespace fraktal
