/*
 * Checks the 32-bit count file writer Anzahldatei from the outside: each test writes into its own
 * temporary folder, reads the result back through libtiff and then looks at which entries the
 * folder holds. Schreibe drives the writer in the order it needs: construction with width and
 * height, one SchreibeZeile per row from the top, then Fertig. Lies turns a file back into tag
 * values and rows, and Muster supplies rows of varied values. The failure tests show the rule the
 * writer keeps: until Fertig succeeds no file stays under the target name, and a wrong size, row
 * length or row count throws.
 */
#include "Anzahldatei.h"
#include "Befehlsfehler.h"

#include "pruef/Tabellen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using fraktal::stapel::Anzahldatei;
using fraktal::stapel::Befehlsfehler;
using fraktal::stapel::Schreibfehler;

using Bild = std::vector<std::vector<std::uint32_t>>;

// Each instance owns a fresh QTemporaryDir, which is removed with its contents when the Ordner
// goes out of scope, so tests never see each other's files.
class Ordner {
public:
    QString Pfad(const char* name) const { return QDir(ordner_.path()).filePath(name); }
    QStringList Dateien() const
    {
        // Files and folders both count, so an emptiness check fails on a leftover folder as well
        // as on a leftover file.
        return QDir(ordner_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir ordner_;
};

// Tag values and rows as libtiff reports them; the fields stay 0 when a tag is absent or the file
// cannot be opened, and zeilen stays empty or short when the layout differs or a row fails to
// read.
struct Gelesen {
    std::uint32_t breite = 0, hoehe = 0;
    std::uint16_t bits = 0, format = 0, proPixel = 0, photometrisch = 0;
    Bild zeilen;
};

struct TiffZu {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

Gelesen Lies(const QString& pfad)
{
    const std::unique_ptr<TIFF, TiffZu> t(TIFFOpen(QFile::encodeName(pfad).constData(), "r"));
    Gelesen g;
    if (!t)
        return g;
    TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &g.breite);
    TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &g.hoehe);
    TIFFGetField(t.get(), TIFFTAG_BITSPERSAMPLE, &g.bits);
    TIFFGetField(t.get(), TIFFTAG_SAMPLEFORMAT, &g.format);
    TIFFGetField(t.get(), TIFFTAG_SAMPLESPERPIXEL, &g.proPixel);
    TIFFGetField(t.get(), TIFFTAG_PHOTOMETRIC, &g.photometrisch);
    // Reading stops unless a scanline is exactly four bytes per pixel, which keeps
    // TIFFReadScanline inside the breite-sized row buffer below.
    if (g.bits != 32 || g.proPixel != 1 || TIFFScanlineSize64(t.get()) != 4 * g.breite)
        return g;
    for (std::uint32_t r = 0; r < g.hoehe; ++r) {
        std::vector<std::uint32_t> zeile(g.breite);
        // A failed row returns the rows read so far, so the later comparison with the expected
        // picture fails and the test does not crash.
        if (TIFFReadScanline(t.get(), zeile.data(), r, 0) != 1)
            return g;
        g.zeilen.push_back(std::move(zeile));
    }
    return g;
}

// bild must hold at least one row, because the width is taken from the first one; only Fertig
// makes the file appear.
void Schreibe(const QString& pfad, const Bild& bild)
{
    Anzahldatei datei(pfad, static_cast<int>(bild.front().size()), static_cast<int>(bild.size()));
    for (const auto& zeile : bild)
        datei.SchreibeZeile(zeile);
    datei.Fertig();
}

// Values spread over all 32 bits, different in every row and column.
Bild Muster(int breite, int hoehe)
{
    // Examples: row 0, column 0 gives 0; row 0, column 1 gives 40503; row 1, column 0 gives
    // 2654435761, so high bits are set from the second row on.
    Bild bild(static_cast<std::size_t>(hoehe), std::vector<std::uint32_t>(breite));
    for (int r = 0; r < hoehe; ++r)
        for (int i = 0; i < breite; ++i)
            bild[r][i] = static_cast<std::uint32_t>(r) * 2654435761u
                ^ static_cast<std::uint32_t>(i) * 40503u;
    return bild;
}

struct Fall {
    const char* name;
    Bild bild;
};

class Anzahldateien : public testing::TestWithParam<Fall> { };

// Once written, the file must be the only entry in the folder, and reading it back must give the
// same size, unsigned 32-bit single-sample grey and every value unchanged.
TEST_P(Anzahldateien, GeleseneWerteUndFelder)
{
    const Ordner ordner;
    const Bild& bild = GetParam().bild;
    Schreibe(ordner.Pfad("anzahl.tif"), bild);
    EXPECT_EQ(ordner.Dateien(), QStringList{"anzahl.tif"});

    const Gelesen g = Lies(ordner.Pfad("anzahl.tif"));
    EXPECT_EQ(g.breite, bild.front().size());
    EXPECT_EQ(g.hoehe, bild.size());
    EXPECT_EQ(g.bits, 32);
    EXPECT_EQ(g.format, SAMPLEFORMAT_UINT);
    EXPECT_EQ(g.proPixel, 1);
    EXPECT_EQ(g.photometrisch, PHOTOMETRIC_MINISBLACK);
    EXPECT_EQ(g.zeilen, bild);
}

// The four pictures cover extreme values, a single pixel, a row count that does not divide into
// strips (55 = 3 x 16 + 7) and rows of 17000 x 4 = 68000 bytes; pruef::Zeilenname names the cases.
INSTANTIATE_TEST_SUITE_P(Anzahldatei, Anzahldateien,
                         testing::Values(Fall{"Grenzwerte_5x3",
                                              {{0, 1, 2147483648u, 4294967295u, 7},
                                               {4294967295u, 0, 1, 2, 2147483648u},
                                               {1000, 999, 65536, 65535, 4294967294u}}},
                                         Fall{"EinPixel", {{4294967295u}}},
                                         // 16 rows to a strip: three full strips and a partial one.
                                         Fall{"VieleStreifen_3x55", Muster(3, 55)},
                                         // One row is more than a strip's 64 KiB.
                                         Fall{"BreiteZeilen_17000x3", Muster(17000, 3)}),
                         pruef::Zeilenname<Fall>);

TEST(Anzahldatei, FehlenderOrdnerGibtDeutschenFehlerUndLaesstNichtsZurueck)
{
    const Ordner ordner;
    // The target's folder does not exist, so the constructor itself must fail.
    const QString ziel = ordner.Pfad("fehlt") + "/anzahl.tif";
    try {
        Anzahldatei datei(ziel, 5, 3);
        FAIL() << "keine Ausnahme";
    } catch (const Schreibfehler& e) {
        // Only the start of the message is fixed; the text in parentheses after it is not checked.
        EXPECT_NE(e.Meldung().find("Die Datei '" + ziel.toStdString()
                                   + "' kann nicht geschrieben werden ("),
                  std::string::npos)
            << e.Meldung();
    }
    EXPECT_TRUE(ordner.Dateien().isEmpty());
}

TEST(Anzahldatei, AufgegebeneDateiLaesstNichtsZurueck)
{
    const Ordner ordner;
    {
        // Height 40 is announced but only 20 rows arrive before the writer is destroyed.
        Anzahldatei datei(ordner.Pfad("anzahl.tif"), 4, 40);
        for (const auto& zeile : Muster(4, 20))
            datei.SchreibeZeile(zeile);
        // While rows are still coming in, nothing exists under the target name yet.
        EXPECT_FALSE(QFile::exists(ordner.Pfad("anzahl.tif")));
    }
    EXPECT_TRUE(ordner.Dateien().isEmpty());
}

TEST(Anzahldatei, AllesGeschriebenAberNichtFertigLaesstNichtsZurueck)
{
    const Ordner ordner;
    {
        // Even with every announced row written, destruction without Fertig leaves nothing behind.
        Anzahldatei datei(ordner.Pfad("anzahl.tif"), 4, 3);
        for (const auto& zeile : Muster(4, 3))
            datei.SchreibeZeile(zeile);
    }
    EXPECT_TRUE(ordner.Dateien().isEmpty());
}

TEST(Anzahldatei, FalscheZeilenlaengeUndZuFruehesEndeWerdenAbgelehnt)
{
    const Ordner ordner;
    {
        Anzahldatei datei(ordner.Pfad("anzahl.tif"), 4, 2);
        const std::vector<std::uint32_t> kurz(3, 1);
        // A short row throws, and the writer still accepts a correct row after it.
        EXPECT_THROW(datei.SchreibeZeile(kurz), Schreibfehler);
        datei.SchreibeZeile(Muster(4, 1).front());
        // Fertig after one of two announced rows throws, and destruction then removes everything.
        EXPECT_THROW(datei.Fertig(), Schreibfehler);
    }
    EXPECT_TRUE(ordner.Dateien().isEmpty());
}

TEST(Anzahldatei, ZeileZuvielWirdAbgelehnt)
{
    const Ordner ordner;
    Anzahldatei datei(ordner.Pfad("anzahl.tif"), 2, 1);
    datei.SchreibeZeile(Muster(2, 1).front());
    // A row beyond the announced height throws without spoiling the file: Fertig still succeeds
    // and the single good row is read back.
    EXPECT_THROW(datei.SchreibeZeile(Muster(2, 1).front()), Schreibfehler);
    datei.Fertig();
    EXPECT_EQ(Lies(ordner.Pfad("anzahl.tif")).zeilen, Muster(2, 1));
}

struct Groesse {
    const char* name;
    int breite, hoehe;
};

class UngueltigeGroessen : public testing::TestWithParam<Groesse> { };

// The constructor must throw Befehlsfehler, not Schreibfehler, and must create nothing.
TEST_P(UngueltigeGroessen, WerdenAbgelehntOhneDatei)
{
    const Ordner ordner;
    EXPECT_THROW(Anzahldatei(ordner.Pfad("anzahl.tif"), GetParam().breite, GetParam().hoehe),
                 Befehlsfehler);
    EXPECT_TRUE(ordner.Dateien().isEmpty());
}

// Width and height must be positive, and a width of 65536 is already too wide.
INSTANTIATE_TEST_SUITE_P(Anzahldatei, UngueltigeGroessen,
                         testing::Values(Groesse{"BreiteNull", 0, 3}, Groesse{"HoeheNull", 3, 0},
                                         Groesse{"Negativ", -1, 3}, Groesse{"ZuBreit", 65536, 1}),
                         pruef::Zeilenname<Groesse>);

} // namespace
