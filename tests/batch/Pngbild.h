#pragma once

#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/ZeichnenEinfach.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace fraktal::pruefbild {

// The picture of a PNG file as colour values 0x00BBGGRR, decoded by Qt.
inline std::vector<Farbwert> Bild(const QString& datei, int breite, int hoehe)
{
    const QImage bild(datei);
    EXPECT_EQ(bild.width(), breite);
    EXPECT_EQ(bild.height(), hoehe);
    std::vector<Farbwert> pixel;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = bild.pixel(x, y);
            pixel.push_back(static_cast<Farbwert>(qRed(c)) | (static_cast<Farbwert>(qGreen(c)) << 8)
                            | (static_cast<Farbwert>(qBlue(c)) << 16));
        }
    return pixel;
}

// The plain loop's picture of the settings at that size.
inline std::vector<Farbwert> Einfach(const Zeichenparameter& p, Funktionstyp typ, int breite,
                                     int hoehe)
{
    Speicherziel ziel(breite, hoehe);
    ZeichnenEinfach(p, typ, ziel);
    return ziel.Pixel();
}

} // namespace fraktal::pruefbild
