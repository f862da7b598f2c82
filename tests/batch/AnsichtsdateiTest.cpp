/*
 * Checks how the batch program takes views from files. Starte runs the program with arguments and
 * returns its exit code and standard error in a Lauf. The PNG it writes, read by Bild, is compared
 * with the pixels Einfach gives for the same settings. Grad3Text and Grad3Parameter are one view
 * as text and as settings. Helpers derive variants by replacing text, or build PNGs byte by byte,
 * with chunks, CRCs and zlib streams, to put the view into tEXt, zTXt or iTXt chunks or to damage
 * it. Pngangriff bounds the memory LiesAnsichtsdatei uses, measured from /proc/self/status.
 * SchlechteAnsichtsdatei expects exit code 2, a given first stderr line and no output file.
 */
#include "Ansichtsdatei.h"
#include "Lauf.h"
#include "fraktal/Ansicht.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Stapellauf.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"
#include "pruef/Tabellen.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "Pngbild.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fraktal {
namespace {

using pruefstapel::Lauf;
using pruefstapel::Starte;

using pruefbild::Bild;
using pruefbild::Einfach;

// A cubic view with every field away from the start picture, written by
// hand in file notation.
const QByteArray Grad3Text = "Ruridoduzadezuri-Ansicht\nFassung=1\nFunktionstyp=2\nlinks=-1.25\n"
                             "rechts=0.75\nunten=-0.5\noben=1\nitermax=$28\nHoehenlinien=5\n"
                             "Bereich1=20\nBereich2=15\nBereich3=10\nBereich1Farbe=0000FFFF\n"
                             "Bereich2Farbe=000000FF\nBereich3Farbe=00008000\n"
                             "Zwischenfarbe=00F0FBFF\nFarbe1=00C0C0C0\nFarbe2=00808080\n";

// The same view as settings.
Zeichenparameter Grad3Parameter()
{
    // The values match the text; itermax=$28 there is the 40 here.
    Zeichenparameter p = pruef::Ansicht(-1.25L, 0.75L, -0.5L, 1.0L, 40);
    p.farben.Hoehenlinien = 5;
    p.farben.Bereich1 = 20;
    p.farben.Bereich2 = 15;
    p.farben.Bereich3 = 10;
    // The named colours stand for the text's 00BBGGRR values. Farbe1 is clSilver for 00C0C0C0,
    // unlike the start picture's Farbe1.
    p.farben.Bereich1Farbe = clYellow;
    p.farben.Bereich2Farbe = clRed;
    p.farben.Bereich3Farbe = clGreen;
    p.farben.Zwischenfarbe = clCream;
    p.farben.Farbe1 = clSilver;
    p.farben.Farbe2 = clGray;
    return p;
}

QByteArray Ersetze(QByteArray text, const char* alt, const char* neu)
{
    // Replaces every occurrence of alt; text is taken by value, so the caller's array is
    // untouched.
    return text.replace(QByteArray(alt), QByteArray(neu));
}

class Ansichtsdatei : public testing::Test {
protected:
    // Paths inside the fixture's temporary folder, which QTemporaryDir removes when the fixture
    // ends.
    QString Datei(const char* name) const { return ordner_.filePath(QString::fromLatin1(name)); }

    QString Schreibe(const char* name, const QByteArray& inhalt) const
    {
        QFile f(Datei(name));
        // A failed open is reported, but the write is still tried and the name still returned.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        // The file is closed when f goes out of scope, before the caller starts the program on it.
        return f.fileName();
    }

    QTemporaryDir ordner_;
};

TEST_F(Ansichtsdatei, ViewFileDrawsWhatTheSingleOptionsDraw)
{
    // The view file and the spelled-out options must give the same 97 by 61 picture.
    const QString ansicht = Schreibe("grad3.ansicht", Grad3Text);
    ASSERT_EQ(
        Starte({"--ausgabe", Datei("datei.png"), "--groesse", "97x61", "--ansicht", ansicht}).code,
        0);
    // On the command line the bounds use decimal commas, itermax is the decimal 40 and the colours
    // are given by name.
    const Lauf einzeln = Starte({"--ausgabe",       Datei("einzeln.png"),
                                 "--groesse",       "97x61",
                                 "--typ",           "2",
                                 "--links",         "-1,25",
                                 "--rechts",        "0,75",
                                 "--unten",         "-0,5",
                                 "--oben",          "1",
                                 "--itermax",       "40",
                                 "--hoehenlinien",  "5",
                                 "--bereich1",      "20",
                                 "--bereich2",      "15",
                                 "--bereich3",      "10",
                                 "--bereich1farbe", "clYellow",
                                 "--bereich2farbe", "clRed",
                                 "--bereich3farbe", "clGreen",
                                 "--zwischenfarbe", "clCream",
                                 "--farbe1",        "clSilver",
                                 "--farbe2",        "clGray"});
    ASSERT_EQ(einzeln.code, 0) << einzeln.fehler;
    // Both runs are checked against one reference from Einfach, not only against each other.
    const std::vector<Farbwert> erwartet = Einfach(Grad3Parameter(), Funktionstyp::Grad3, 97, 61);
    EXPECT_TRUE(Bild(Datei("datei.png"), 97, 61) == erwartet);
    EXPECT_TRUE(Bild(Datei("einzeln.png"), 97, 61) == erwartet);
}

// The window's own save path writes the view into the PNG's text chunk.
TEST_F(Ansichtsdatei, PngSavedByTheWindowAndSingleOptionsGoOverIt)
{
    // An 8 by 6 black picture: only its embedded view matters, not its pixels.
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(Qt::black);
    SpeichereBild(Datei("gespeichert.png"), bild, TextZuAnsicht(Grad3Text.toStdString()));
    // --itermax and --links replace those two values of the embedded view; every other setting
    // comes from the PNG.
    const Lauf l = Starte({"--ausgabe", Datei("neu.png"), "--groesse", "50x40", "--ansicht",
                           Datei("gespeichert.png"), "--itermax", "7", "--links", "-1"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    Zeichenparameter p = Grad3Parameter();
    p.itermax = 7;
    p.links = -1.0L;
    EXPECT_TRUE(Bild(Datei("neu.png"), 50, 40) == Einfach(p, Funktionstyp::Grad3, 50, 40));
}

// The last frame has the bounds of the --bis view; everything else stays
// that of the first view.
TEST_F(Ansichtsdatei, SequenceToAViewFileEndsExactlyThere)
{
    // The target view differs only in its four bounds. It is 0.125 wide and 0.09375 high, the same
    // 4:3 as the 40 by 30 frames and as the start view's 2 by 1.5.
    const QString ziel =
        Schreibe("ziel.ansicht",
                 Ersetze(Ersetze(Ersetze(Ersetze(Grad3Text, "links=-1.25", "links=0.25"),
                                         "rechts=0.75", "rechts=0.375"),
                                 "unten=-0.5", "unten=0.5"),
                         "oben=1", "oben=0.59375"));
    const QString start = Schreibe("start.ansicht", Grad3Text);
    // %d numbers the frames from 1, as the names f-1 and f-4 below show; --itermax applies to
    // every frame.
    const Lauf l = Starte({"--ausgabe", Datei("f-%d.png"), "--groesse", "40x30", "--bilder", "4",
                           "--ansicht", start, "--bis", ziel, "--itermax", "25"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    Zeichenparameter p = Grad3Parameter();
    p.itermax = 25;
    // The first frame is the start view unchanged.
    EXPECT_TRUE(Bild(Datei("f-1.png"), 40, 30) == Einfach(p, Funktionstyp::Grad3, 40, 30));
    p.links = 0.25L;
    p.rechts = 0.375L;
    p.unten = 0.5L;
    p.oben = 0.59375L;
    EXPECT_TRUE(Bild(Datei("f-4.png"), 40, 30) == Einfach(p, Funktionstyp::Grad3, 40, 30));
}

// One failing run: the content of the view file, an argument template and the expected first line
// of standard error.
struct Schlecht {
    const char* name;
    QByteArray inhalt;     // of the file "@" in the arguments
    QStringList argumente; // "@" the view file, "&" its folder, "#" the output
    const char* meldung;   // the first line of standard error; "@" the view file, "&" its folder
};

// gtest prints only the row name, not the bytes of inhalt.
void PrintTo(const Schlecht& s, std::ostream* os) { *os << s.name; }

class SchlechteAnsichtsdatei : public testing::TestWithParam<Schlecht> { };

// Exit code 2, the window's message, and no picture.
TEST_P(SchlechteAnsichtsdatei, GermanMessageExitCodeTwoAndNoFile)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("v.ansicht"));
    // A null inhalt writes no file, for the row that points at the folder instead.
    if (!GetParam().inhalt.isNull()) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().inhalt);
    }
    // A separate output folder, so that any file the run leaves, even a hidden one, shows up
    // below.
    const QTemporaryDir ausgabe;
    QStringList argumente = GetParam().argumente;
    // '@' becomes the view file, '#' a prefix inside the output folder and '&' the view file's
    // folder.
    for (QString& a : argumente)
        a.replace(QLatin1Char('@'), datei)
            .replace(QLatin1Char('#'), ausgabe.path() + "/bild")
            .replace(QLatin1Char('&'), ordner.path());
    const Lauf l = Starte(argumente);
    EXPECT_EQ(l.code, 2);
    const QString meldung = QString::fromUtf8(GetParam().meldung)
                                .replace(QLatin1Char('@'), datei)
                                .replace(QLatin1Char('&'), ordner.path());
    // Only the first line of standard error is compared.
    EXPECT_EQ(l.fehler.substr(0, l.fehler.find('\n')), meldung.toStdString());
    EXPECT_EQ(QDir(ausgabe.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QByteArray Png()
{
    // A PNG that Qt writes directly, without SpeichereBild, so it carries no view.
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

// A PNG chunk: length, type, data and CRC.
QByteArray Chunk(const char* typ, const QByteArray& daten)
{
    // The length field is big-endian and counts only the data.
    QByteArray chunk(4, '\0');
    qToBigEndian(static_cast<std::uint32_t>(daten.size()), chunk.data());
    chunk += QByteArray(typ, 4) + daten;
    // The CRC skips the four length bytes and covers type and data.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4),
                      static_cast<uInt>(chunk.size() - 4));
    QByteArray ende(4, '\0');
    qToBigEndian(static_cast<std::uint32_t>(crc), ende.data());
    return chunk + ende;
}

// A zlib stream of that many letters x, deflated in pieces: an 8 MB one
// is a few kilobytes. (Not zeros: a reader that stops a text at its first
// zero would not need to hold them.)
QByteArray Buchstaben(std::size_t anzahl)
{
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream strom{};
    EXPECT_EQ(deflateInit(&strom, 9), Z_OK);
    // One 64 KiB block of letters is fed again and again, so the full input is never held in
    // memory.
    std::vector<unsigned char> buchstaben(std::size_t{1} << 16, 'x');
    std::vector<unsigned char> aus(std::size_t{1} << 16);
    QByteArray gepackt;
    // 7 900 000 letters take 120 full blocks and a last one of 35 680, and only the last is passed
    // with Z_FINISH. An anzahl of 0 gives a single empty Z_FINISH round.
    for (std::size_t rest = anzahl;;) {
        const std::size_t n = std::min(rest, buchstaben.size());
        rest -= n;
        const int art = rest == 0 ? Z_FINISH : Z_NO_FLUSH;
        strom.next_in = buchstaben.data();
        strom.avail_in = static_cast<uInt>(n);
        // deflate is called until it leaves room in the output block, which means it has taken all
        // its input for this round.
        do {
            strom.next_out = aus.data();
            strom.avail_out = static_cast<uInt>(aus.size());
            deflate(&strom, art);
            gepackt.append(reinterpret_cast<const char*>(aus.data()),
                           static_cast<qsizetype>(aus.size() - strom.avail_out));
        } while (strom.avail_out == 0);
        if (art == Z_FINISH)
            break;
    }
    deflateEnd(&strom);
    return gepackt;
}

// Just below libpng's default limit of 8 000 000 bytes for a chunk, which
// a reader that keeps every text would take in full.
constexpr std::size_t AchtMegabyte = 7'900'000;

// Keywords in text chunks end with a NUL byte.
QByteArray Schluessel(const char* name) { return QByteArray(name) + '\0'; }

QByteArray ZtxtBombe(const char* schluessel, const QByteArray& gepackt)
{
    // A zTXt chunk: the keyword, then a compression method byte 0, then the stream.
    return Chunk("zTXt", Schluessel(schluessel) + '\0' + gepackt);
}

// Compressed, method 0, no language, no translated keyword.
QByteArray ItxtBombe(const char* schluessel, const QByteArray& gepackt)
{
    return Chunk("iTXt", Schluessel(schluessel) + QByteArray("\1\0\0\0", 4) + gepackt);
}

QByteArray Mal(int anzahl, const QByteArray& chunk)
{
    // Repeats the same chunk bytes, CRC included, so every copy stays well formed.
    QByteArray alle;
    for (int i = 0; i < anzahl; ++i)
        alle += chunk;
    return alle;
}

// A PNG as the window saves it, with the Grad3 view.
QByteArray GespeichertesPng()
{
    // The folder and its file are removed on return, after the bytes have been read.
    const QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("g.png"));
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    // The same save function the window uses, here with the Grad3 view.
    SpeichereBild(name, bild, TextZuAnsicht(Grad3Text.toStdString()));
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The signature and IHDR come first, 33 bytes.
constexpr qsizetype NachIhdr = 8 + 12 + 13;

QByteArray MitVorangestellt(const QByteArray& chunks)
{
    // Inserted right after IHDR, the chunks come before the view's own chunk.
    QByteArray png = GespeichertesPng();
    return png.insert(NachIhdr, chunks);
}

// The offset of the view's chunk in a saved PNG.
qsizetype Ansichtschunk(const QByteArray& png)
{
    // The keyword with its NUL is found in the view chunk's data; 8 bytes before it are the length
    // and type fields, where the chunk starts.
    return png.indexOf(QByteArray(Ansichtskennung.data()) + '\0') - 8;
}

// The saved PNG with its view in this chunk instead.
QByteArray MitAnsichtIn(const QByteArray& chunk)
{
    QByteArray png = GespeichertesPng();
    const qsizetype anfang = Ansichtschunk(png);
    // The data length, read big-endian at the chunk start.
    const auto laenge = qFromBigEndian<std::uint32_t>(png.constData() + anfang);
    // 12 covers the length, type and CRC fields, so the whole chunk goes.
    png.remove(anfang, 12 + static_cast<qsizetype>(laenge));
    return png.insert(NachIhdr, chunk);
}

// A zlib stream of the text.
QByteArray Gepackt(const QByteArray& text)
{
    // compressBound sizes the buffer for the worst case; compress2 then sets laenge to the real
    // size, and the array is cut to it.
    uLongf laenge = compressBound(static_cast<uLong>(text.size()));
    QByteArray gepackt(static_cast<qsizetype>(laenge), '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(gepackt.data()), &laenge,
                        reinterpret_cast<const Bytef*>(text.constData()),
                        static_cast<uLong>(text.size()), 9),
              Z_OK);
    gepackt.resize(static_cast<qsizetype>(laenge));
    return gepackt;
}

QByteArray Abgeschnitten()
{
    const QByteArray png = GespeichertesPng();
    // 40 bytes from the chunk start are its 8 header bytes and 32 bytes of data, so the file ends
    // inside the data, before the CRC.
    return png.left(Ansichtschunk(png) + 40);
}

QByteArray FalscheCrc()
{
    QByteArray png = GespeichertesPng();
    const qsizetype chunk = Ansichtschunk(png);
    const auto laenge = qFromBigEndian<std::uint32_t>(png.constData() + chunk);
    // Flips one bit in the first CRC byte, which follows the 8 header bytes and the data.
    png[chunk + 8 + static_cast<qsizetype>(laenge)] ^= 1;
    return png;
}

// Signature, IHDR and a tEXt chunk that claims 2^31 - 1 bytes and holds a few.
QByteArray RiesenlaengenPng()
{
    const QByteArray png = GespeichertesPng();
    QByteArray kopf(4, '\0');
    // 2^31 - 1 is the largest length a PNG chunk may declare; the file then ends after a short
    // text, with no CRC.
    qToBigEndian(std::uint32_t{0x7FFFFFFF}, kopf.data());
    return png.left(NachIhdr) + kopf + "tEXt" + Schluessel(Ansichtskennung.data()) + "links=1\n";
}

// A peak of the process so far from /proc/self/status, in bytes: VmHWM
// resident, VmPeak mapped (an allocation that is never touched shows there).
std::int64_t Spitze(const std::string& name)
{
    // Reads word by word until the field name with its colon, then reads the kilobyte count after
    // it.
    std::ifstream status("/proc/self/status");
    std::string wort;
    while (status >> wort)
        if (wort == name + ":") {
            std::int64_t kilobyte = 0;
            status >> kilobyte;
            return kilobyte * 1024;
        }
    // A missing field fails the test and counts as 0.
    ADD_FAILURE() << name << " fehlt in /proc/self/status";
    return 0;
}

// inhalt builds the bytes only when its test runs, not when the table is made, so each large
// stream exists only for its own case.
struct Pngfall {
    const char* name;
    std::function<QByteArray()> inhalt;
    const char* meldung; // nullptr: the Grad3 view is read
};

void PrintTo(const Pngfall& f, std::ostream* os) { *os << f.name; }

class Pngangriff : public testing::TestWithParam<Pngfall> { };

// Read within a few tens of megabytes more than before, whatever the file
// claims or holds: the view, or the message that names what is wrong.
TEST_P(Pngangriff, ViewOrMessageInBoundedMemory)
{
    const QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("v.png"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is written and closed inside this block before the reader opens it.
        f.write(GetParam().inhalt());
    }
    // Both values are peaks, so each difference counts only memory above the highest use so far.
    const std::int64_t residentVorher = Spitze("VmHWM");
    const std::int64_t abgebildetVorher = Spitze("VmPeak");
    std::string meldung;
    Ansicht gelesen;
    try {
        gelesen = LiesAnsichtsdatei(name);
    } catch (const Fehler& f) {
        meldung = f.what();
    }
    // 64 << 20 is 64 MiB, the bound for both resident and mapped memory.
    EXPECT_LT(Spitze("VmHWM") - residentVorher, std::int64_t{64} << 20);
    EXPECT_LT(Spitze("VmPeak") - abgebildetVorher, std::int64_t{64} << 20);
    // Without a message, the read must succeed and give exactly the Grad3 view.
    if (GetParam().meldung == nullptr) {
        EXPECT_EQ(meldung, "");
        EXPECT_TRUE(gelesen == TextZuAnsicht(Grad3Text.toStdString()));
    } else {
        EXPECT_EQ(meldung, GetParam().meldung);
    }
}

const char* const Beschaedigt =
    "Die Datei 'v.png' ist ein beschädigtes oder abgeschnittenes PNG-Bild";
const char* const ZuLang = "Die Ansicht ist zu lang: mehr als 65536 Zeichen";

// A hundred streams of 7 900 000 letters would inflate to 790 000 000 bytes; under other keys they
// must not be held, and under the view's key reading ends at the length limit. The uncompressed
// iTXt has flag 0, method 0, language 'de' and translated keyword 'Ansicht': 13 bytes with their
// NULs. A bad CRC in any chunk, whether the view's or one before it, makes the file damaged.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Pngangriff,
    testing::Values(Pngfall{"Gespeichert", GespeichertesPng, nullptr},
                    Pngfall{"AlsTextchunk",
                            [] {
                                return MitAnsichtIn(
                                    Chunk("tEXt", Schluessel(Ansichtskennung.data()) + Grad3Text));
                            },
                            nullptr},
                    Pngfall{"AlsUngepackterItxtChunk",
                            [] {
                                return MitAnsichtIn(Chunk("iTXt",
                                                          Schluessel(Ansichtskennung.data())
                                                              + QByteArray("\0\0de\0Ansicht\0", 13)
                                                              + Grad3Text));
                            },
                            nullptr},
                    Pngfall{"AlsGepackterItxtChunk",
                            [] {
                                return MitAnsichtIn(Chunk("iTXt",
                                                          Schluessel(Ansichtskennung.data())
                                                              + QByteArray("\1\0\0\0", 4)
                                                              + Gepackt(Grad3Text)));
                            },
                            nullptr},
                    Pngfall{"GepackterTextKaputt",
                            [] {
                                return MitAnsichtIn(Chunk("zTXt",
                                                          Schluessel(Ansichtskennung.data()) + '\0'
                                                              + Gepackt(Grad3Text).left(30)));
                            },
                            Beschaedigt},
                    Pngfall{"NachTausendAnderenTexten",
                            [] {
                                return MitVorangestellt(
                                    Mal(1000, Chunk("tEXt", Schluessel("Kommentar") + "x")));
                            },
                            nullptr},
                    Pngfall{"NachHundertZtxtBombenAndererSchluessel",
                            [] {
                                return MitVorangestellt(
                                    Mal(100, ZtxtBombe("Kommentar", Buchstaben(AchtMegabyte))));
                            },
                            nullptr},
                    Pngfall{"NachHundertItxtBombenAndererSchluessel",
                            [] {
                                return MitVorangestellt(
                                    Mal(100, ItxtBombe("Kommentar", Buchstaben(AchtMegabyte))));
                            },
                            nullptr},
                    Pngfall{"ZtxtBombeMitDemSchluessel",
                            [] {
                                return MitVorangestellt(
                                    ZtxtBombe(Ansichtskennung.data(), Buchstaben(AchtMegabyte)));
                            },
                            ZuLang},
                    Pngfall{"ItxtBombeMitDemSchluessel",
                            [] {
                                return MitVorangestellt(
                                    ItxtBombe(Ansichtskennung.data(), Buchstaben(AchtMegabyte)));
                            },
                            ZuLang},
                    Pngfall{"TextMitRiesigerLaenge", RiesenlaengenPng, Beschaedigt},
                    Pngfall{"ImAnsichtschunkAbgeschnitten", Abgeschnitten, Beschaedigt},
                    Pngfall{"FalscheCrcDesAnsichtschunks", FalscheCrc, Beschaedigt},
                    Pngfall{"FalscheCrcDavor",
                            [] {
                                QByteArray chunk = Chunk("tEXt", Schluessel("Kommentar") + "x");
                                chunk[chunk.size() - 1] ^= 1;
                                return MitVorangestellt(chunk);
                            },
                            Beschaedigt}),
    pruef::Zeilenname<Pngfall>);

// One picture, read from a view file.
const QStringList Ansicht1{"--ausgabe", "#.png", "--ansicht", "@"};
// A three-frame sequence that ends at the view file.
const QStringList Folge{"--ausgabe", "#-%d.png", "--bilder", "3", "--bis", "@"};

// Systemfarbe reads as a view, but is refused here because system colours exist only in the
// window. ZielDoppelt gives the target twice. Verzeichnis passes the folder itself, and no file is
// written for that row.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SchlechteAnsichtsdatei,
    testing::Values(
        Schlecht{"Verzeichnis",
                 QByteArray(),
                 {"--ausgabe", "#.png", "--ansicht", "&"},
                 "Die Datei '&' lässt sich nicht öffnen: ein Verzeichnis."},
        Schlecht{"WederBildNochAnsicht", "links=1\n", Ansicht1,
                 "Die Datei 'v.ansicht' ist weder ein Bild noch eine Ansicht."},
        Schlecht{"PngOhneAnsicht", Png(), Ansicht1,
                 "Das Bild 'v.ansicht' enthält keine Ansicht; nur PNG-Bilder, die dieses "
                 "Programm gespeichert hat, tragen eine."},
        Schlecht{"NeuereFassung", Ersetze(Grad3Text, "Fassung=1", "Fassung=2"), Ansicht1,
                 "Die Ansicht hat die Fassung 2; diese Programmfassung kennt nur Ansichten bis "
                 "Fassung 1. Bitte eine neuere Programmfassung verwenden."},
        Schlecht{"KommaInDerDatei", Ersetze(Grad3Text, "unten=-0.5", "unten=-0,5"), Ansicht1,
                 "Der Wert '-0,5' von 'unten' ist keine Zahl mit Dezimalpunkt."},
        Schlecht{"Systemfarbe", Ersetze(Grad3Text, "Farbe2=00808080", "Farbe2=FF00000F"), Ansicht1,
                 "Die Ansicht verwendet eine Systemfarbe; die gibt es nur im Fenster (ohne "
                 "Fenster nur Farben $BBGGRR)"},
        Schlecht{"ZielMitFehler", Ersetze(Grad3Text, "itermax=$28\n", "itermax=0\n"), Folge,
                 "Der Wert '0' von 'itermax' ist keine ganze Zahl von 1 bis 2147483647."},
        Schlecht{"ZielDoppelt", Grad3Text, Folge + QStringList{"--bis-oben", "1"},
                 "Die Optionen '--bis' und '--bis-oben' schließen einander aus."},
        Schlecht{"PngMitRiesigerLaenge", RiesenlaengenPng(), Ansicht1,
                 "Die Datei 'v.ansicht' ist ein beschädigtes oder abgeschnittenes PNG-Bild."},
        Schlecht{"ZielOhneFolge",
                 Grad3Text,
                 {"--ausgabe", "#.png", "--bis", "@"},
                 "Die Option '--bis' gilt nur für eine Zoomfolge (--bilder)"}),
    pruef::Zeilenname<Schlecht>);

} // namespace
} // namespace fraktal
