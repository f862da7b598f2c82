/*
 * Runs the program without a window through pruefstapel::Starte and checks the picture files it
 * writes in each format, which is chosen by the ending of --ausgabe. Tiff and Jpeg decode the
 * results with libtiff and libjpeg into the packed colours that Farbe builds. These are compared
 * with the PNG that pruefbild::Bild reads from the same view drawn by Zeichne. TIFF must match the
 * PNG pixel for pixel, JPEG only within the average that MittlereAbweichung measures, and unknown
 * endings or oversized JPEGs must be refused before any file exists.
 */
#include "Lauf.h"
#include "fraktal/Stapellauf.h"

#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Zeichenparameter.h"
#include "pruef/Ansicht.h"
#include "pruef/Tabellen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Pngbild.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fraktal {
namespace {

using pruefstapel::Lauf;
using pruefstapel::Starte;

// A decoded picture as colour values 0x00BBGGRR, rows from the top.
struct Gelesen {
    int breite = 0;
    int hoehe = 0;
    std::vector<Farbwert> pixel;
};

// rgb points at three bytes, red, green and blue; for example 0x10, 0x20, 0x30 gives 0x302010.
Farbwert Farbe(const unsigned char* rgb)
{
    return static_cast<Farbwert>(rgb[0]) | (static_cast<Farbwert>(rgb[1]) << 8)
        | (static_cast<Farbwert>(rgb[2]) << 16);
}

// Read by libtiff as 8-bit RGB scanlines; empty unless it is one.
Gelesen Tiff(const QString& datei)
{
    struct Zu {
        void operator()(TIFF* t) const { TIFFClose(t); }
    };
    const std::unique_ptr<TIFF, Zu> t(TIFFOpen(QFile::encodeName(datei).constData(), "r"));
    if (!t) {
        ADD_FAILURE() << "kein TIFF: " << datei.toStdString();
        return {};
    }
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    std::uint16_t bits = 0;
    std::uint16_t proben = 0;
    std::uint16_t art = 0;
    TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(t.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(t.get(), TIFFTAG_SAMPLESPERPIXEL, &proben);
    TIFFGetField(t.get(), TIFFTAG_PHOTOMETRIC, &art);
    // Only three-sample 8-bit RGB is read, the layout the 3 x w row buffer below is sized for.
    if (bits != 8 || proben != 3 || art != PHOTOMETRIC_RGB) {
        ADD_FAILURE() << datei.toStdString() << ": " << bits << " Bit, " << proben << " Proben";
        return {};
    }
    // Pixels are appended row by row, so pixel[r * breite + x] is column x of row r.
    Gelesen g{static_cast<int>(w), static_cast<int>(h), {}};
    std::vector<unsigned char> zeile(std::size_t{3} * w);
    for (std::uint32_t r = 0; r < h; ++r) {
        if (TIFFReadScanline(t.get(), zeile.data(), r, 0) != 1) {
            ADD_FAILURE() << datei.toStdString() << ": Zeile " << r;
            return {};
        }
        for (std::uint32_t x = 0; x < w; ++x)
            g.pixel.push_back(Farbe(zeile.data() + std::size_t{3} * x));
    }
    return g;
}

// Read by libjpeg; empty unless it starts as a JPEG does (libjpeg's own
// errors end the process).
Gelesen Jpeg(const QString& datei)
{
    QFile f(datei);
    // The first three bytes are checked before any libjpeg call is made on the data.
    if (!f.open(QIODevice::ReadOnly) || !f.peek(3).startsWith("\xFF\xD8\xFF")) {
        ADD_FAILURE() << "kein JPEG: " << datei.toStdString();
        return {};
    }
    const QByteArray daten = f.readAll();
    jpeg_decompress_struct info{};
    jpeg_error_mgr fehler{};
    info.err = jpeg_std_error(&fehler);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(daten.constData()),
                 static_cast<unsigned long>(daten.size()));
    jpeg_read_header(&info, TRUE);
    // Set between jpeg_read_header and jpeg_start_decompress, this asks for three components per
    // pixel whatever the file stores, which matches the 3 x width row buffer.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Gelesen g{static_cast<int>(info.output_width), static_cast<int>(info.output_height), {}};
    std::vector<unsigned char> zeile(std::size_t{3} * info.output_width);
    // Each call reads one scanline, and output_scanline advances with every row read.
    while (info.output_scanline < info.output_height) {
        JSAMPROW z = zeile.data();
        jpeg_read_scanlines(&info, &z, 1);
        for (std::size_t x = 0; x < info.output_width; ++x)
            g.pixel.push_back(Farbe(zeile.data() + 3 * x));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return g;
}

// The mean difference of the channels, 0 .. 255.
double MittlereAbweichung(const std::vector<Farbwert>& a, const std::vector<Farbwert>& b)
{
    EXPECT_EQ(a.size(), b.size());
    // Example: 0x000000 against 0x030609 differs by 9, 6 and 3, so a single pixel gives 18 / 3 =
    // 6. With different sizes only the common length is summed, while the divisor uses the longer
    // one; an empty pair divides by 1 and gives 0.
    double summe = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        for (int k = 0; k < 24; k += 8)
            summe += std::abs(static_cast<int>((a[i] >> k) & 0xFF)
                              - static_cast<int>((b[i] >> k) & 0xFF));
    return summe / (3.0 * static_cast<double>(std::max<std::size_t>(a.size(), 1)));
}

class Bildformat : public testing::Test {
protected:
    QString Datei(const char* name) const { return ordner_.filePath(QString::fromLatin1(name)); }
    QStringList Dateien() const { return QDir(ordner_.path()).entryList(QDir::Files); }

    // A cubic view with fine detail, in the given file.
    Lauf Zeichne(const char* name, const char* groesse = "203x97") const
    {
        // Every call draws the same view with the numbers written with a decimal comma, so files
        // of different formats can be compared with one another.
        return Starte({"--ausgabe", Datei(name), "--groesse", groesse, "--typ", "2", "--itermax",
                       "60", "--links", "-1,25", "--rechts", "0,75", "--unten", "-0,5", "--oben",
                       "1", "--farbe1", "clSilver"});
    }

    QTemporaryDir ordner_;
};

TEST_F(Bildformat, TiffHasExactlyThePixelsOfThePng)
{
    // The PNG is the reference; .tif and .TIFF show that the ending is matched regardless of case.
    ASSERT_EQ(Zeichne("b.png").code, 0);
    for (const char* name : {"b.tif", "c.TIFF"}) {
        const Lauf l = Zeichne(name);
        ASSERT_EQ(l.code, 0) << l.fehler;
        const Gelesen tiff = Tiff(Datei(name));
        EXPECT_EQ(tiff.breite, 203) << name;
        EXPECT_EQ(tiff.hoehe, 97) << name;
        // pruefbild::Bild reads the PNG and expects it to be 203 x 97.
        EXPECT_TRUE(tiff.pixel == pruefbild::Bild(Datei("b.png"), 203, 97)) << name;
    }
}

TEST_F(Bildformat, JpegIsCloseToThePng)
{
    ASSERT_EQ(Zeichne("b.png").code, 0);
    const std::vector<Farbwert> png = pruefbild::Bild(Datei("b.png"), 203, 97);
    for (const char* name : {"b.jpg", "c.jpeg", "d.JPG"}) {
        const Lauf l = Zeichne(name);
        ASSERT_EQ(l.code, 0) << l.fehler;
        const Gelesen jpeg = Jpeg(Datei(name));
        EXPECT_EQ(jpeg.breite, 203) << name;
        EXPECT_EQ(jpeg.hoehe, 97) << name;
        // Lossy: fine detail and colour at half resolution cost about 5
        // levels on average here; a wrong channel or row costs tens.
        EXPECT_LT(MittlereAbweichung(jpeg.pixel, png), 8.0) << name;
    }
}

// 4099 x 1101 is more than one band of rows (and many TIFF strips); each
// format is streamed through all of them.
TEST_F(Bildformat, TallPicturesInEveryFormat)
{
    for (const char* name : {"hoch.png", "hoch.jpg", "hoch.tif"})
        ASSERT_EQ(Zeichne(name, "4099x1101").code, 0) << name;
    // Even at this size the TIFF must match exactly and the JPEG must keep its height and average
    // error.
    const std::vector<Farbwert> png = pruefbild::Bild(Datei("hoch.png"), 4099, 1101);
    const Gelesen tiff = Tiff(Datei("hoch.tif"));
    EXPECT_TRUE(tiff.pixel == png);
    const Gelesen jpeg = Jpeg(Datei("hoch.jpg"));
    EXPECT_EQ(jpeg.hoehe, 1101);
    EXPECT_LT(MittlereAbweichung(jpeg.pixel, png), 8.0);
}

TEST_F(Bildformat, SequenceFramesInTheFormatOfThePattern)
{
    // Two frames from a %d pattern must appear as f-1.jpg and f-2.jpg, numbered from 1, and the
    // second is read as a JPEG of the given width.
    const Lauf l = Starte({"--ausgabe", Datei("f-%d.jpg"), "--groesse", "40x30", "--bilder", "2",
                           "--bis-links", "-0,5", "--bis-rechts", "0,5", "--bis-unten", "-0,375",
                           "--bis-oben", "0,375"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(Dateien(), (QStringList{"f-1.jpg", "f-2.jpg"}));
    EXPECT_EQ(Jpeg(Datei("f-2.jpg")).breite, 40);
}

struct Endung {
    const char* name;
    const char* datei;
    const char* groesse;
    const char* meldung; // the first line of standard error, "@" the file
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const Endung& e, std::ostream* os) { *os << e.name; }

class FalscheEndung : public testing::TestWithParam<Endung> { };

// Refused while the options are read: exit code 2 and no file at all.
TEST_P(FalscheEndung, GermanMessageExitCodeTwoAndNoFile)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QString::fromLatin1(GetParam().datei));
    const Lauf l = Starte({"--ausgabe", datei, "--groesse", GetParam().groesse});
    EXPECT_EQ(l.code, 2);
    // Only the first line of standard error is compared.
    EXPECT_EQ(l.fehler.substr(0, l.fehler.find('\n')),
              QString::fromUtf8(GetParam().meldung).replace(QLatin1Char('@'), datei).toStdString());
    // Hidden files are listed as well, so a leftover temporary file also fails the check.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Shared by every case with a wrong ending; each "@" is replaced by the full path before
// comparing.
constexpr const char* Unbekannt =
    "Das Bildformat von '@' ist unbekannt; möglich sind die Endungen .png, .jpg, .jpeg, .tif und "
    ".tiff.";

// b.png.txt shows that only the last ending counts; 65501 x 1 has a valid ending but is one pixel
// wider than a JPEG may be.
INSTANTIATE_TEST_SUITE_P(
    Faelle, FalscheEndung,
    testing::Values(Endung{"Bmp", "b.bmp", "8x6", Unbekannt},
                    Endung{"WebpNurImFenster", "b.webp", "8x6", Unbekannt},
                    Endung{"OhneEndung", "bild", "8x6", Unbekannt},
                    Endung{"PngNichtAmEnde", "b.png.txt", "8x6", Unbekannt},
                    Endung{"JpegBreiterAlsLibjpeg", "b.jpg", "65501x1",
                           "Ein JPEG-Bild hat höchstens 65500 Pixel auf jeder Seite, nicht 65501 "
                           "x 1."}),
    pruef::Zeilenname<Endung>);

} // namespace
} // namespace fraktal
