/*
 * Maps a picture file name's extension, with case ignored, to one of three writers, and refuses
 * names it cannot serve before any file is made. PruefeBildname checks the extension and, for
 * JPEG, the size limit. OeffneBilddatei repeats that check, then builds the Jpegdatei, Farbtiff or
 * Pngdatei behind the common Bilddatei interface.
 */
#include "Bilddatei.h"

#include "Befehlsfehler.h"
#include "Farbtiff.h"
#include "Jpegdatei.h"
#include "Pngdatei.h"

#include <QFileInfo>

#include <array>
#include <optional>
#include <string>

namespace fraktal::stapel {

namespace {

enum class Format { Png, Jpeg, Tiff };

struct Endung {
    const char* name;
    Format format;
};

// Both spellings of JPEG and of TIFF lead to the same format.
constexpr std::array<Endung, 5> Endungen{{
    {"png", Format::Png},
    {"jpg", Format::Jpeg},
    {"jpeg", Format::Jpeg},
    {"tif", Format::Tiff},
    {"tiff", Format::Tiff},
}};

std::optional<Format> FormatVon(const QString& name)
{
    // suffix() is the part after the last dot, so "a.b.PNG" gives "png". A name without a dot
    // gives an empty suffix, which matches no entry and is refused.
    const QString endung = QFileInfo(name).suffix().toLower();
    for (const Endung& e : Endungen)
        if (endung == QLatin1String(e.name))
            return e.format;
    return std::nullopt;
}

} // namespace

void PruefeBildname(const QString& name, int breite, int hoehe)
{
    const std::optional<Format> format = FormatVon(name);
    if (!format)
        throw Befehlsfehler("Das Bildformat von '" + name.toStdString()
                            + "' ist unbekannt; möglich sind die Endungen .png, .jpg, .jpeg, "
                              ".tif und .tiff");
    // Only JPEG has a size limit checked here.
    if (*format == Format::Jpeg && (breite > JpegHoechstmass || hoehe > JpegHoechstmass))
        throw Befehlsfehler("Ein JPEG-Bild hat höchstens " + std::to_string(JpegHoechstmass)
                            + " Pixel auf jeder Seite, nicht " + std::to_string(breite) + " x "
                            + std::to_string(hoehe));
}

std::unique_ptr<Bilddatei> OeffneBilddatei(const QString& name, int breite, int hoehe)
{
    // The check comes first, so FormatVon below always has a value to dereference.
    PruefeBildname(name, breite, hoehe);
    switch (*FormatVon(name)) {
    case Format::Jpeg:
        return std::make_unique<Jpegdatei>(name, breite, hoehe);
    case Format::Tiff:
        return std::make_unique<Farbtiff>(name, breite, hoehe);
    // PNG leaves the switch and reaches the return below, so every format returns a file.
    case Format::Png:
        break;
    }
    return std::make_unique<Pngdatei>(name, breite, hoehe);
}

} // namespace fraktal::stapel
