#pragma once

#include <QFile>
#include <QString>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace fraktal::pruefbild {

// The counts of a 32-bit unsigned grey TIFF file, rows from the top, read
// by libtiff; empty (with a failure) unless it is one of breite x hoehe.
inline std::vector<std::uint32_t> Anzahlen(const QString& datei, int breite, int hoehe)
{
    struct Zu {
        void operator()(TIFF* t) const { TIFFClose(t); }
    };
    const std::unique_ptr<TIFF, Zu> t(TIFFOpen(QFile::encodeName(datei).constData(), "r"));
    if (!t) {
        ADD_FAILURE() << "nicht lesbar: " << datei.toStdString();
        return {};
    }
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    std::uint16_t bits = 0;
    std::uint16_t format = 0;
    TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(t.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(t.get(), TIFFTAG_SAMPLEFORMAT, &format);
    if (w != static_cast<std::uint32_t>(breite) || h != static_cast<std::uint32_t>(hoehe)
        || bits != 32 || format != SAMPLEFORMAT_UINT) {
        ADD_FAILURE() << datei.toStdString() << ": " << w << " x " << h << ", " << bits << " Bit";
        return {};
    }
    std::vector<std::uint32_t> anzahl(static_cast<std::size_t>(w) * h);
    for (std::uint32_t r = 0; r < h; ++r)
        if (TIFFReadScanline(t.get(), anzahl.data() + static_cast<std::size_t>(r) * w, r, 0) != 1) {
            ADD_FAILURE() << datei.toStdString() << ": Zeile " << r;
            return {};
        }
    return anzahl;
}

} // namespace fraktal::pruefbild
