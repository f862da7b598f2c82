/*
 * Tests the main window's handling of views: saving pictures with their view, opening files,
 * clipboard, history, context menu, drop, and views asked for during a long drawing. init builds a
 * fresh TGrafik_Test through Fenster for every test, and cleanup destroys it. Messages go into a
 * Meldungsprotokoll instead of boxes, so each test can compare the exact error texts. Jetzt takes
 * a snapshot of controls, picture, history and two settings as a Zustand, which lets a test check
 * that a failed operation changed nothing. Chunk, RiesenPng, Grad3Text and Ersetze build the bad
 * and good input files by hand.
 */
#include "Ansichtsverwaltung.h"
#include "Anwendung.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Farbbox.h"
#include "Meldungen.h"
#include "Unit1.h"
#include "Verlauf.h"

#include "fraktal/Ansicht.h"
#include "pruef/Sonderdatei.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <zlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

// Records each text in call order instead of showing it; an empty fehler list is how the tests
// state that no error box appeared.
class Meldungsprotokoll final : public Meldungen {
public:
    void ZeigeHilfe(const QString& text) override { hilfen.append(text); }
    void ZeigeFehler(const QString& text) override { fehler.append(text); }

    // Never cleared: a test that needs a clean list gets it only by making a new window, as
    // Fenster makes a new protocol each time.
    QStringList hilfen;
    QStringList fehler;
};

// Everything a failed open must leave as it was.
struct Zustand {
    // Jetzt fills these in the order of the Edits, Kreuze and Farbboxen arrays, so equality
    // compares control by control.
    QStringList texte;
    QList<bool> kreuze;
    QStringList farben;
    // A copy taken by Jetzt, so later drawing into the window's bitmap does not change the
    // snapshot.
    QImage bild;
    // Number of history entries and the current position in them, so an operation that adds or
    // steps through entries also counts as a change.
    std::size_t eintraege = 0;
    std::size_t position = 0;
    std::int32_t Bereich1 = 0;
    fraktal::Farbwert Farbe1 = 0;

    // Defaulted, so every member takes part, the picture through QImage's pixel comparison.
    bool operator==(const Zustand&) const = default;
};

// Object names looked up with Element; a misspelt or removed name ends the whole test run through
// qFatal.
constexpr const char* Edits[] = {"linksEdit",    "rechtsEdit",   "untenEdit",
                                 "obenEdit",     "itermaxEdit",  "HoehenlinienEdit",
                                 "Bereich1Edit", "Bereich2Edit", "Bereich3Edit"};
constexpr const char* Kreuze[] = {"Grad2Box", "Grad3Box", "Grad4Box",
                                  "Grad5Box", "Grad6Box", "ExpoBox"};
constexpr const char* Farbboxen[] = {"ColorBox1", "ColorBox2", "ColorBox3", "Farbe1ColorBox",
                                     "Farbe2ColorBox"};

// A PNG chunk: length, type, data, CRC over type and data.
QByteArray Chunk(const char* typ, const QByteArray& daten)
{
    // The length field counts only the data, not the type or the CRC, and is stored big-endian.
    QByteArray chunk(4, '\0');
    qToBigEndian(static_cast<quint32>(daten.size()), chunk.data());
    const QByteArray inhalt = QByteArray(typ, 4) + daten;
    // zlib's crc32 with start value 0 over the four type bytes followed by the data, as the chunk
    // comment says, stored big-endian after the data.
    QByteArray crc(4, '\0');
    qToBigEndian(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(inhalt.constData()),
                                            static_cast<uInt>(inhalt.size()))),
                 crc.data());
    return chunk + inhalt + crc;
}

// A PNG that claims breite x hoehe pixels, with an optional text chunk and
// a few bytes of image data: decoding it would need gigabytes.
QByteArray RiesenPng(quint32 breite, quint32 hoehe, const QByteArray& ansicht)
{
    // IHDR is 13 bytes: width, height, bit depth, colour type, then compression, filter and
    // interlace, which stay 0.
    QByteArray kopf(13, '\0');
    qToBigEndian(breite, kopf.data());
    qToBigEndian(hoehe, kopf.data() + 4);
    kopf[8] = 8; // bit depth
    kopf[9] = 2; // RGB
    // The fixed eight-byte PNG signature; the 8 is needed because it contains a NUL-free but
    // non-text byte sequence that must not be cut at a terminator.
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png += Chunk("IHDR", kopf);
    // With an empty ansicht no tEXt chunk is written at all; otherwise it holds the keyword, a NUL
    // separator and the view text.
    if (!ansicht.isEmpty())
        png += Chunk("tEXt", QByteArray("Ruridoduzadezuri-Ansicht") + '\0' + ansicht);
    // Far fewer bytes than breite x hoehe pixels need, so the file only passes its tests if the
    // reader never decodes the picture.
    png += Chunk("IDAT", QByteArray::fromHex("789c030000000001"));
    // IEND carries no data; its CRC then covers only the four type bytes.
    png += Chunk("IEND", {});
    return png;
}

// A view text of the degree-3 picture of -2 .. 2 by -1,5 .. 1,5 with 30
// steps, written by hand.
QByteArray Grad3Text()
{
    // Written with decimal points and ending in a line break; the test rows cut or patch this text
    // to make each bad case.
    return "Ruridoduzadezuri-Ansicht\nFassung=1\nFunktionstyp=2\nlinks=-2\nrechts=2\n"
           "unten=-1.5\noben=1.5\nitermax=30\nHoehenlinien=5\nBereich1=20\nBereich2=15\n"
           "Bereich3=10\nBereich1Farbe=0000FFFF\nBereich2Farbe=000000FF\n"
           "Bereich3Farbe=00008000\nZwischenfarbe=00F0FBFF\nFarbe1=00C0C0C0\n"
           "Farbe2=00808080\n";
}

// Takes the text by value and replaces every match in the copy; each pattern the tests pass occurs
// once in Grad3Text.
QByteArray Ersetze(QByteArray text, const char* alt, const char* neu)
{
    return text.replace(alt, neu);
}

} // namespace

// QTest runs the private slots in declaration order; each slot with a _data partner runs once per
// row that partner adds.
class AnsichtenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void SpeichernUndOeffnen_data();
    void SpeichernUndOeffnen();
    void AndereFormateOhneAnsicht();
    void RiesenPngMitAnsicht();
    void SchlechteDateien_data();
    void SchlechteDateien();
    void SpeichernScheitert_data();
    void SpeichernScheitert();
    void KeineGewoehnlicheDatei_data();
    void KeineGewoehnlicheDatei();
    void Zwischenablage();
    void SchlechteZwischenablage_data();
    void SchlechteZwischenablage();
    void Verlaufsschritte();
    void MaustastenZurueckUndVor();
    void VerlaufHoechstzahl();
    void Kontextmenue();
    void DateiFallenlassen();
    void DeutscheQtTexte();
    void WaehrendZeichnung_data();
    void WaehrendZeichnung();
    void AbbrechenVerwirftAnsicht();

private:
    std::unique_ptr<TGrafik_Test> Fenster(const std::string& trenner, Meldungsprotokoll*& m,
                                          Ansichtsverwaltung*& a);
    template <typename T>
    T* Element(const char* name) const;
    Zustand Jetzt() const;
    QString Schreibe(const char* name, const QByteArray& inhalt) const;
    void Aktion(const char* name) const;
    void ZeichneZoom(const char* links, const char* rechts);
    // Starts the seahorse valley at itermax 800 (about a second) and calls
    // waehrend once while it is drawn; returns once that drawing ended.
    bool ZeichneLangeMit(const std::function<void()>& waehrend);

    // One directory for every file the tests write; checked once in initTestCase, its files stay
    // between tests, and Schreibe overwrites them by name.
    QTemporaryDir ordner_;
    Meldungsprotokoll* meldungen_ = nullptr;
    // Replaced by plain assignment in some tests, which destroys the old window only after the new
    // one exists.
    std::unique_ptr<TGrafik_Test> fenster_;
    // Set by the callback in Fenster; it must be nulled before fenster_ is reset, as cleanup does.
    Ansichtsverwaltung* ansichten_ = nullptr; // a child of fenster_
};

// Runs once before all tests; the directory check belongs here because every file-writing test
// depends on it.
void AnsichtenTest::initTestCase()
{
    RichteSchriftersatzEin();
    QVERIFY(ordner_.isValid());
}

// The window with its saved views, connected as main connects them.
std::unique_ptr<TGrafik_Test> AnsichtenTest::Fenster(const std::string& trenner,
                                                     Meldungsprotokoll*& m, Ansichtsverwaltung*& a)
{
    // The window takes ownership of the protocol; m keeps a raw pointer that is valid as long as
    // that window lives.
    auto protokoll = std::make_unique<Meldungsprotokoll>();
    m = protokoll.get();
    // a is captured by reference, so the Ansichtsverwaltung made for the window lands in the
    // caller's own pointer, which the tests use right after Fenster returns.
    return std::make_unique<TGrafik_Test>(std::move(protokoll), trenner,
                                          [&a](TGrafik_Test& f) { a = new Ansichtsverwaltung(f); });
}

void AnsichtenTest::init()
{
    // Every test starts with a window whose separator is the system locale's decimal point, so
    // ZeichneZoom converts its comma texts accordingly.
    fenster_ = Fenster(QLocale::system().decimalPoint().toStdString(), meldungen_, ansichten_);
}

void AnsichtenTest::cleanup()
{
    // The view manager is a child of the window and dies with it, and the protocol is owned by the
    // window, so both pointers are cleared around the reset.
    ansichten_ = nullptr;
    fenster_.reset();
    meldungen_ = nullptr;
}

template <typename T>
T* AnsichtenTest::Element(const char* name) const
{
    // findChild searches all descendants by object name; qFatal aborts the binary instead of
    // failing one test, since later steps would dereference null.
    auto* element = fenster_->findChild<T*>(QString::fromLatin1(name));
    if (element == nullptr)
        qFatal("Das Fenster hat kein %s namens %s.", T::staticMetaObject.className(), name);
    return element;
}

Zustand AnsichtenTest::Jetzt() const
{
    Zustand z;
    for (const char* e : Edits)
        z.texte.append(Element<QLineEdit>(e)->text());
    for (const char* k : Kreuze)
        z.kreuze.append(Element<QCheckBox>(k)->isChecked());
    for (const char* f : Farbboxen)
        z.farben.append(Element<Farbbox>(f)->currentText());
    // Copied so the snapshot does not follow later drawing.
    z.bild = Element<Bildfeld>("Bild")->Bitmap().copy();
    z.eintraege = ansichten_->Ansichtsverlauf().Anzahl();
    z.position = ansichten_->Ansichtsverlauf().Position();
    z.Bereich1 = fenster_->Einstellungen().farben.Bereich1;
    z.Farbe1 = fenster_->Einstellungen().farben.Farbe1;
    return z;
}

QString AnsichtenTest::Schreibe(const char* name, const QByteArray& inhalt) const
{
    // WriteOnly truncates an existing file of the same name; a short write counts as failure, as a
    // partial file would make the test check something else.
    const QString pfad = ordner_.filePath(QString::fromUtf8(name));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        qFatal("%s lässt sich nicht schreiben", name);
    return pfad;
}

// trigger runs the action as its menu entry or shortcut would.
void AnsichtenTest::Aktion(const char* name) const { Element<QAction>(name)->trigger(); }

// Sets the bound edits (texts with a comma, shown with the window's
// separator) and presses Start.
void AnsichtenTest::ZeichneZoom(const char* links, const char* rechts)
{
    // Every comma is replaced by the window's separator: with a point window "-1,25" becomes
    // "-1.25", with a comma window it stays.
    const QString t = QString::fromStdString(fenster_->Dezimaltrenner());
    Element<QLineEdit>("linksEdit")->setText(QString::fromLatin1(links).replace(',', t));
    Element<QLineEdit>("rechtsEdit")->setText(QString::fromLatin1(rechts).replace(',', t));
    // The tests read the picture right after this, relying on the click returning only once the
    // drawing has ended, as ZeichneLangeMit's comment states.
    Element<Bitknopf>("Start")->click();
}

void AnsichtenTest::SpeichernUndOeffnen_data()
{
    QTest::addColumn<QString>("speichertrenner");
    QTest::addColumn<QString>("oeffnetrenner");

    // Both conversions of separator between saving and opening, plus the case where both windows
    // use the same one.
    QTest::newRow("Komma gespeichert, Punkt geöffnet") << ","
                                                       << ".";
    QTest::newRow("Punkt gespeichert, Komma geöffnet") << "."
                                                       << ",";
    QTest::newRow("Komma gespeichert, Komma geöffnet") << ","
                                                       << ",";
}

// A changed view (zoom, degree 3, a stepped threshold, a picked colour) is
// saved by one window and opened by another: same controls, same picture,
// and the PNG holds that picture at its device pixels.
void AnsichtenTest::SpeichernUndOeffnen()
{
    QFETCH(QString, speichertrenner);
    QFETCH(QString, oeffnetrenner);
    Meldungsprotokoll* m1 = nullptr;
    // Replaces the window from init with one using the row's saving separator; ansichten_ is
    // overwritten by the new window's callback.
    fenster_ = Fenster(speichertrenner.toStdString(), m1, ansichten_);
    meldungen_ = m1;
    Element<QCheckBox>("Grad3Box")->setChecked(true);
    // One step up in the threshold edit; after opening, the second window must show Bereich1 as
    // 21.
    QTest::keyClick(Element<QLineEdit>("Bereich1Edit"), Qt::Key_Up);
    Farbbox* farbe1 = Element<Farbbox>("Farbe1ColorBox");
    // Select clNavy, then one step down; the opened window must draw with clPurple.
    farbe1->setCurrentIndex(farbe1->findText(QStringLiteral("clNavy")));
    QTest::keyClick(farbe1, Qt::Key_Down);
    ZeichneZoom("-1,25", "0,75");
    QCOMPARE(m1->fehler, QStringList());
    const Zustand gespeichert = Jetzt();
    const QString pfad = ordner_.filePath(QStringLiteral("grad3.png"));
    ansichten_->SpeichereBildUnter(pfad);
    QCOMPARE(m1->fehler, QStringList());
    // The saved PNG is converted to RGB32 before comparing with the bitmap; the check is that the
    // file holds the drawn pixels.
    QVERIFY(QImage(pfad).convertToFormat(QImage::Format_RGB32) == gespeichert.bild);

    Meldungsprotokoll* m2 = nullptr;
    fenster_ = Fenster(oeffnetrenner.toStdString(), m2, ansichten_);
    meldungen_ = m2;
    ansichten_->OeffneDatei(pfad);
    // Joined into one string so a failure prints every message at once.
    QCOMPARE(m2->fehler.join("|"), QString());
    Zustand geoeffnet = Jetzt();
    QVERIFY(geoeffnet.bild == gespeichert.bild);
    QCOMPARE(geoeffnet.kreuze, gespeichert.kreuze);
    QCOMPARE(geoeffnet.Bereich1, 21);
    QCOMPARE(geoeffnet.Farbe1, fraktal::clPurple);
    // The boxes show the colours drawn with, Farbe2's too (at start its box
    // shows clSilver while clGray is drawn).
    QCOMPARE(geoeffnet.farben, (QStringList{"clYellow", "clRed", "clGreen", "clPurple", "clGray"}));
    // The saved texts with their separator swapped: saved with "," as "-1,25" and opened with ".",
    // the edit must read "-1.25".
    QStringList erwartet = gespeichert.texte;
    for (QString& t : erwartet)
        t.replace(speichertrenner, oeffnetrenner);
    QCOMPARE(geoeffnet.texte, erwartet);
    // Start picture and the opened one.
    QCOMPARE(geoeffnet.eintraege, std::size_t{2});
}

void AnsichtenTest::AndereFormateOhneAnsicht()
{
    // The start picture; no zoom is drawn in this test.
    const QImage bild = Element<Bildfeld>("Bild")->Bitmap().copy();
    // BMP and JPEG get saved but carry no view text under the PNG key.
    for (const char* name : {"bild.bmp", "bild.jpg"}) {
        const QString pfad = ordner_.filePath(QString::fromLatin1(name));
        ansichten_->SpeichereBildUnter(pfad);
        QCOMPARE(meldungen_->fehler, QStringList());
        QCOMPARE(QImage(pfad).size(), bild.size());
        QVERIFY(QImageReader(pfad).text(QStringLiteral("Ruridoduzadezuri-Ansicht")).isEmpty());
    }
    // Only the BMP is compared pixel for pixel, since JPEG is lossy; the JPEG is checked for size
    // alone.
    QVERIFY(
        QImage(ordner_.filePath(QStringLiteral("bild.bmp"))).convertToFormat(QImage::Format_RGB32)
        == bild);
}

// The view is read from the text chunk before the picture; a picture of
// 50 000 x 50 000 pixels is never decoded.
void AnsichtenTest::RiesenPngMitAnsicht()
{
    // At 8 bits per channel in RGB, 50 000 x 50 000 pixels would be 7 500 000 000 bytes, so the
    // view must come from the text chunk alone.
    const QString pfad = Schreibe("riesig.png", RiesenPng(50000, 50000, Grad3Text()));
    ansichten_->OeffneDatei(pfad);
    QCOMPARE(meldungen_->fehler, QStringList());
    QVERIFY(Element<QCheckBox>("Grad3Box")->isChecked());
    QCOMPARE(fenster_->Einstellungen().itermax, 30);
}

void AnsichtenTest::SchlechteDateien_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");

    // Images that Qt itself writes, with no view text, to trigger the "no view" message for PNG
    // and JPEG.
    QByteArray pngOhne;
    QBuffer puffer(&pngOhne);
    puffer.open(QIODevice::WriteOnly);
    QImage(4, 3, QImage::Format_RGB32).save(&puffer, "png");
    QByteArray jpeg;
    QBuffer jpegPuffer(&jpeg);
    jpegPuffer.open(QIODevice::WriteOnly);
    QImage(4, 3, QImage::Format_RGB32).save(&jpegPuffer, "jpeg");
    // An 8 x 8 PNG with the view; cut at 20 bytes it ends inside IHDR (signature 8, chunk head 8,
    // data 13, CRC 4 make 33), cut at 200 it ends inside the text chunk.
    const QByteArray mitAnsicht = RiesenPng(8, 8, Grad3Text());
    const QString keineAnsicht = QStringLiteral(
        "Das Bild '%1' enthält keine Ansicht; nur PNG-Bilder, die dieses Programm gespeichert "
        "hat, tragen eine.");

    // Bytes that are neither an image nor a view text.
    QTest::newRow("kein Bild") << "brief.txt" << QByteArray("Lieber Hans,\nwie geht es?\n")
                               << "Die Datei 'brief.txt' ist weder ein Bild noch eine Ansicht.";
    QTest::newRow("leer") << "leer.png" << QByteArray()
                          << "Die Datei 'leer.png' ist weder ein Bild noch eine Ansicht.";
    QTest::newRow("PNG ohne Ansicht") << "fremd.png" << pngOhne << keineAnsicht.arg("fremd.png");
    QTest::newRow("JPEG") << "foto.jpg" << jpeg << keineAnsicht.arg("foto.jpg");
    QTest::newRow("Riesen-PNG ohne Ansicht")
        << "riesig.png" << RiesenPng(50000, 50000, {}) << keineAnsicht.arg("riesig.png");
    QTest::newRow("PNG im Kopf abgeschnitten") << "kurz.png" << mitAnsicht.left(20)
                                               << "Die Datei 'kurz.png' ist ein beschädigtes "
                                                  "oder abgeschnittenes PNG-Bild.";
    QTest::newRow("PNG in der Ansicht abgeschnitten")
        << "halb.png" << mitAnsicht.left(200)
        << "Die Datei 'halb.png' ist ein beschädigtes oder abgeschnittenes PNG-Bild.";
    QTest::newRow("neuere Fassung")
        << "neu.ansicht" << Ersetze(Grad3Text(), "Fassung=1", "Fassung=2")
        << "Die Ansicht hat die Fassung 2; diese Programmfassung kennt nur Ansichten bis "
           "Fassung 1. Bitte eine neuere Programmfassung verwenden.";
    // 150 is outside 0 to 100, which the message names as the range for Bereich2.
    QTest::newRow("Wert außerhalb")
        << "weit.ansicht" << Ersetze(Grad3Text(), "Bereich2=15", "Bereich2=150")
        << "Der Wert '150' von 'Bereich2' ist keine ganze Zahl von 0 bis 100.";
    // U+202E (right-to-left override, UTF-8 E2 80 AE) inside a value.
    QTest::newRow("Richtungszeichen im Wert")
        << "rlo.ansicht" << Ersetze(Grad3Text(), "unten=-1.5\n", "unten=-1.5\xE2\x80\xAE\n")
        << QStringLiteral("Der Wert '\u2068-1.5\u202E\u2069' von 'unten' ist keine Zahl mit "
                          "Dezimalpunkt.");
    // The expected messages wrap value and file name between U+2068 and U+2069, so the override
    // inside cannot turn the rest of the box around.
    QTest::newRow("Richtungszeichen im Dateinamen")
        << QStringLiteral("rlo\u202E.txt") << QByteArray("kein Inhalt\n")
        << QStringLiteral("Die Datei '\u2068rlo\u202E.txt\u2069' ist weder ein Bild noch eine "
                          "Ansicht.");
    QTest::newRow("Fassung fehlt") << "luecke.ansicht" << Ersetze(Grad3Text(), "Fassung=1\n", "")
                                   << "In der Ansicht fehlt der Schlüssel 'Fassung'";
    // Cutting the last three bytes removes "80" and the line break: "Farbe2=00808080\n" becomes
    // "Farbe2=008080", which the message quotes.
    QTest::newRow("Text abgeschnitten")
        << "kurz.ansicht" << Grad3Text().left(Grad3Text().size() - 3)
        << "Die Ansicht ist unvollständig: die letzte Zeile 'Farbe2=008080' ist abgeschnitten.";
    // The message reports the exact size, Grad3Text's length plus 70 000, against the limit of
    // 65536.
    QTest::newRow("riesige Datei")
        << "riesig.ansicht" << Grad3Text() + QByteArray(70000, '\n')
        << QStringLiteral("Die Datei 'riesig.ansicht' ist mit %1 Bytes zu groß für eine Ansicht "
                          "(höchstens 65536)")
               .arg(Grad3Text().size() + 70000);
    // Readable, but rechts - links overflows: the drawing's error, then
    // everything as before.
    QTest::newRow("Zeichnung scheitert")
        << "ueberlauf.ansicht"
        << Ersetze(Ersetze(Grad3Text(), "links=-2", "links=-1e4930"), "rechts=2", "rechts=1e4930")
        << "Gleitkommaüberlauf.";
    // A PNG whose view is readable but names type 9, outside 1 to 6.
    QTest::newRow("Ansicht im PNG ungültig")
        << "falsch.png" << RiesenPng(8, 8, Ersetze(Grad3Text(), "Funktionstyp=2", "Funktionstyp=9"))
        << "Der Funktionstyp '9' der Ansicht ist keine Zahl von 1 bis 6.";
}

// Each gets the error box with its message, and nothing changes: not the
// edits, boxes, settings, picture or history.
void AnsichtenTest::SchlechteDateien()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    // A zoom and a typed, undrawn bound give a state that differs from the start in picture,
    // history and an edit, so any reset or overwrite would show.
    ZeichneZoom("-1", "1");
    Element<QLineEdit>("obenEdit")->setText(QStringLiteral("getippt"));
    const Zustand vorher = Jetzt();
    // The name goes through UTF-8 so the row with U+202E in the file name writes that exact name.
    const QString pfad = Schreibe(name.toUtf8().constData(), inhalt);

    ansichten_->OeffneDatei(pfad);

    // Exactly one message, the row's one: no second box and no success message.
    QCOMPARE(meldungen_->fehler, QStringList{meldung});
    QVERIFY(Jetzt() == vorher);
}

void AnsichtenTest::SpeichernScheitert_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meldung");

    // Only .png, .jpg, .bmp and .webp are accepted, as the message lists.
    QTest::newRow("unbekannte Endung")
        << "bild.gif"
        << "Das Bildformat von 'bild.gif' ist unbekannt; möglich sind die Endungen .png, .jpg, "
           ".bmp und .webp.";
    // An empty meldung means the text depends on the system's error; only its fixed part is
    // checked.
    QTest::newRow("fehlendes Verzeichnis") << "fehlt/bild.png" << QString();
    QTest::newRow("Verzeichnis als Name") << "besetzt.png" << QString();
}

// A failing save says so and leaves the directory as it was.
void AnsichtenTest::SpeichernScheitert()
{
    QFETCH(QString, name);
    QFETCH(QString, meldung);
    QDir ordner(ordner_.path());
    // A directory named like a picture makes saving onto it fail; it is made for every row and
    // removed at the end.
    ordner.mkdir(QStringLiteral("besetzt.png"));
    // Listed after mkdir, so the directory is in both listings and only a new or removed entry
    // fails the comparison.
    const QStringList vorher = ordner.entryList(QDir::AllEntries | QDir::Hidden);

    ansichten_->SpeichereBildUnter(ordner.filePath(name));

    // One message only, whether or not the row gives its full text.
    QCOMPARE(meldungen_->fehler.size(), 1);
    if (!meldung.isEmpty())
        QCOMPARE(meldungen_->fehler.front(), meldung);
    else
        QVERIFY(meldungen_->fehler.front().contains(QStringLiteral("lässt sich nicht schreiben")));
    QCOMPARE(ordner.entryList(QDir::AllEntries | QDir::Hidden), vorher);
    ordner.rmdir(QStringLiteral("besetzt.png"));
}

void AnsichtenTest::KeineGewoehnlicheDatei_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("speichern");
    QTest::addColumn<QString>("meldung"); // "@" the entry's path

    // "@" stands for the entry's path and is replaced at the comparison.
    const QString lesen = QStringLiteral("Die Datei '@' lässt sich nicht öffnen: keine "
                                         "gewöhnliche Datei, sondern ");
    const QString schreiben =
        QStringLiteral("'@' lässt sich nicht schreiben: keine gewöhnliche Datei, sondern ");
    QTest::newRow("FIFO öffnen") << "fifo" << false << lesen + "eine benannte Pipe (FIFO)";
    QTest::newRow("Socket öffnen") << "socket" << false << lesen + "ein Socket.";
    QTest::newRow("Gerät öffnen") << "geraet" << false << lesen + "ein Gerät.";
    QTest::newRow("FIFO speichern") << "fifo" << true << schreiben + "eine benannte Pipe (FIFO)";
    QTest::newRow("Socket speichern") << "socket" << true << schreiben + "ein Socket.";
    QTest::newRow("Verzeichnis speichern")
        << "verzeichnis" << true << schreiben + "ein Verzeichnis.";
}

// Opening or saving onto an entry that is not a regular file: the error
// box at once (a FIFO without a writer never holds the window), the entry
// stays what it was, and nothing else changes. The device is /dev/null,
// only ever opened.
void AnsichtenTest::KeineGewoehnlicheDatei()
{
    QFETCH(QString, art);
    QFETCH(bool, speichern);
    QFETCH(QString, meldung);
    // A fresh directory per row, so no entry from an earlier row exists.
    const QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("eintrag.png"));
    const std::string p = QFile::encodeName(pfad).toStdString();
    // Kept for the whole test, so the socket stays in place while it is opened or saved onto.
    std::unique_ptr<pruef::Socketdatei> socket;
    if (art == QLatin1String("fifo"))
        QVERIFY(pruef::LegeFifoAn(p));
    else if (art == QLatin1String("socket"))
        QVERIFY((socket = std::make_unique<pruef::Socketdatei>(p))->Gebunden());
    else if (art == QLatin1String("verzeichnis"))
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("eintrag.png")));
    else
        pfad = QStringLiteral("/dev/null");
    // The entry's type bits, compared after the operation to prove it stayed a FIFO, socket,
    // directory or device.
    const mode_t vorher = pruef::Art(QFile::encodeName(pfad).toStdString());
    const Zustand zustand = Jetzt();
    // Includes system entries, so FIFOs and sockets appear in the listing.
    const auto eintraege = [&ordner] {
        return QDir(ordner.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList davor = eintraege();

    {
        // Given the path and ten seconds; Ende is checked inside the block, before the guard goes
        // out of scope.
        pruef::Fifowaechter waechter(p, std::chrono::seconds(10));
        if (speichern)
            ansichten_->SpeichereBildUnter(pfad);
        else
            ansichten_->OeffneDatei(pfad);
        QVERIFY2(waechter.Ende(), "wartete auf die FIFO");
    }

    QCOMPARE(meldungen_->fehler, QStringList{QString(meldung).replace(QLatin1Char('@'), pfad)});
    QCOMPARE(pruef::Art(QFile::encodeName(pfad).toStdString()), vorher);
    QCOMPARE(eintraege(), davor);
    QVERIFY(Jetzt() == zustand);
}

// Strg+C puts the picture and its view on the clipboard; after another
// drawing Strg+V draws that view again, pixel for pixel.
void AnsichtenTest::Zwischenablage()
{
    // The copy must use decimal points whatever the window's separator: "-1,75" appears as
    // "links=-1.75".
    ZeichneZoom("-1,75", "0,25");
    const Zustand kopiert = Jetzt();
    Aktion("Kopieren");
    const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
    QVERIFY(daten != nullptr);
    // The clipboard image is converted to RGB32 before the pixel comparison with the drawn bitmap.
    QVERIFY(qvariant_cast<QImage>(daten->imageData()).convertToFormat(QImage::Format_RGB32)
            == kopiert.bild);
    QVERIFY(daten->text().startsWith(QStringLiteral("Ruridoduzadezuri-Ansicht\nFassung=1\n")));
    QVERIFY(daten->text().contains(QStringLiteral("\nlinks=-1.75\nrechts=0.25\n")));

    // Back to the start values, so the picture differs before the paste and the paste must redraw
    // it.
    Element<Bitknopf>("AnfangswerteBitBtn")->click();
    QVERIFY(Jetzt().bild != kopiert.bild);
    Aktion("Einfuegen");
    QCOMPARE(meldungen_->fehler, QStringList());
    Zustand eingefuegt = Jetzt();
    QVERIFY(eingefuegt.bild == kopiert.bild);
    QCOMPARE(eingefuegt.texte, kopiert.texte);

    // Typed by hand with commas and without the last line break.
    QGuiApplication::clipboard()->setText(
        QString::fromLatin1(Grad3Text())
            .replace(QStringLiteral("-1.5"), QStringLiteral("-1,5"))
            .trimmed());
    Aktion("Einfuegen");
    QCOMPARE(meldungen_->fehler, QStringList());
    QVERIFY(Element<QCheckBox>("Grad3Box")->isChecked());
    QCOMPARE(fenster_->Einstellungen().unten, -1.5L);
}

void AnsichtenTest::SchlechteZwischenablage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("leer") << QString()
                          << "Die Zwischenablage enthält keinen Text und damit keine Ansicht.";
    // A single number is no view; the first line must be the fixed header.
    QTest::newRow("fremder Text") << "-1,5"
                                  << "Das ist keine Ansicht: die erste Zeile muss "
                                     "'Ruridoduzadezuri-Ansicht' lauten.";
    // U+202E (right-to-left override) would turn the rest of the box around.
    QTest::newRow("Richtungszeichen im Wert")
        << QString::fromLatin1(Grad3Text())
               .replace(QStringLiteral("oben=1.5"), QStringLiteral("oben=1.5\u202E"))
        << QStringLiteral("Der Wert '\u20681.5\u202E\u2069' von 'oben' ist keine Zahl mit "
                          "Dezimalpunkt.");
    QTest::newRow("unbekannter Schlüssel")
        << QString::fromLatin1(Ersetze(Grad3Text(), "oben=", "Oben="))
        << "Die Ansicht hat den unbekannten Schlüssel 'Oben' (Zeile 7)";
    // itermax must be at least 1 and at most 2147483647, the largest 32-bit int.
    QTest::newRow("itermax null") << QString::fromLatin1(
        Ersetze(Grad3Text(), "itermax=30", "itermax=0"))
                                  << "Der Wert '0' von 'itermax' ist keine ganze Zahl von 1 bis "
                                     "2147483647.";
}

void AnsichtenTest::SchlechteZwischenablage()
{
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    // Taken before the clipboard is set, so a paste that changes nothing must leave this state.
    const Zustand vorher = Jetzt();
    QGuiApplication::clipboard()->setText(text);
    Aktion("Einfuegen");
    QCOMPARE(meldungen_->fehler, QStringList{meldung});
    QVERIFY(Jetzt() == vorher);
}

// Start picture, two zooms, Zurueck: four entries. Steps restore texts and
// pictures without adding; a new drawing after going back drops the rest.
void AnsichtenTest::Verlaufsschritte()
{
    // Entries become start (0), zoom1 (1), zoom2 (2) and the Anfangswerte drawing (3), with the
    // position at 3.
    const Zustand start = Jetzt();
    ZeichneZoom("-1", "1");
    const Zustand zoom1 = Jetzt();
    Element<QCheckBox>("Grad4Box")->setChecked(true);
    Element<QCheckBox>("Grad2Box")->setChecked(false);
    ZeichneZoom("-0,5", "0,5");
    const Zustand zoom2 = Jetzt();
    Element<Bitknopf>("AnfangswerteBitBtn")->click();
    QCOMPARE(ansichten_->Ansichtsverlauf().Anzahl(), std::size_t{4});
    QVERIFY(!Element<QAction>("NaechsteAnsicht")->isEnabled());

    // From position 3 to 2: zoom2's picture, texts and boxes.
    Aktion("VorigeAnsicht");
    QVERIFY(Jetzt().bild == zoom2.bild);
    QCOMPARE(Jetzt().texte, zoom2.texte);
    QCOMPARE(Jetzt().kreuze, zoom2.kreuze);
    // Two more steps reach position 0, the start picture.
    Aktion("VorigeAnsicht");
    Aktion("VorigeAnsicht");
    QVERIFY(Jetzt().bild == start.bild);
    QCOMPARE(Jetzt().texte, start.texte);
    // The start picture's Farbe1 is clMedGray, whatever Zurueck set since.
    QCOMPARE(fenster_->Einstellungen().farben.Farbe1, fraktal::clMedGray);
    QVERIFY(!Element<QAction>("VorigeAnsicht")->isEnabled());
    // A step back at position 0 does nothing and adds nothing.
    Aktion("VorigeAnsicht");
    QCOMPARE(ansichten_->Ansichtsverlauf().Position(), std::size_t{0});

    // Forward from 0 to 1 restores zoom1 without adding an entry.
    Aktion("NaechsteAnsicht");
    QVERIFY(Jetzt().bild == zoom1.bild);
    QCOMPARE(Jetzt().texte, zoom1.texte);
    QCOMPARE(ansichten_->Ansichtsverlauf().Anzahl(), std::size_t{4});

    // Drawing at position 1 drops entries 2 and 3 and appends: three entries, the position on the
    // new one.
    ZeichneZoom("-1,5", "0");
    QCOMPARE(ansichten_->Ansichtsverlauf().Anzahl(), std::size_t{3});
    QCOMPARE(ansichten_->Ansichtsverlauf().Position(), std::size_t{2});
    QVERIFY(!Element<QAction>("NaechsteAnsicht")->isEnabled());
    QCOMPARE(meldungen_->fehler, QStringList());
}

// The mouse's back button goes back from the picture too, where it is no
// zoom press; the forward button from a label.
void AnsichtenTest::MaustastenZurueckUndVor()
{
    const Zustand start = Jetzt();
    ZeichneZoom("-1", "1");
    const Zustand zoom = Jetzt();
    // The back button on the picture, at a point where a left or right press would start a zoom;
    // x1 is checked to stay 0.
    QTest::mousePress(Element<Bildfeld>("Bild"), Qt::BackButton, {}, QPoint(200, 150));
    QVERIFY(Jetzt().bild == start.bild);
    QCOMPARE(fenster_->Einstellungen().x1, 0);
    // The forward button on a label, away from the picture, steps to the zoom again.
    QTest::mousePress(Element<QLabel>("Label9"), Qt::ForwardButton, {}, QPoint(5, 5));
    QVERIFY(Jetzt().bild == zoom.bild);
    QCOMPARE(Jetzt().texte, zoom.texte);
    QCOMPARE(meldungen_->fehler, QStringList());
}

void AnsichtenTest::VerlaufHoechstzahl()
{
    // 1005 views pass a limit of 1000: the oldest five go, so entry 0 holds itermax "6" and entry
    // 999 "1005".
    Verlauf verlauf;
    fraktal::Ansicht a;
    for (int i = 0; i < 1005; ++i) {
        a.itermax = std::to_string(i + 1);
        verlauf.Neu(a);
    }
    QCOMPARE(verlauf.Anzahl(), std::size_t{1000});
    QCOMPARE(verlauf.Eintrag(0).itermax, std::string("6"));
    QCOMPARE(verlauf.Eintrag(999).itermax, std::string("1005"));
    QCOMPARE(verlauf.Position(), std::size_t{999});
    // Marking entry 10 and adding a new view drops entries 11 to 999: twelve entries, the new one
    // at 11.
    verlauf.Markiere(10);
    a.itermax = std::to_string(4711);
    verlauf.Neu(a);
    QCOMPARE(verlauf.Anzahl(), std::size_t{12});
    QCOMPARE(verlauf.Eintrag(11).itermax, std::string("4711"));
}

// The context menu opens on free space with the actions and their keys,
// not on the picture, whose right press is the zoom.
void AnsichtenTest::Kontextmenue()
{
    // Shown and exposed, so the context menu can appear on screen.
    fenster_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster_.get()));
    auto* menue = Element<QMenu>("Kontextmenue");
    QStringList eintraege;
    // Separators are skipped; each entry is its text, a space and its shortcut, which leaves a
    // trailing space on the entry without one.
    for (const QAction* a : menue->actions())
        if (!a->isSeparator())
            eintraege.append(a->text() + QLatin1Char(' ') + a->shortcut().toString());
    QCOMPARE(eintraege,
             (QStringList{"Bild speichern … Ctrl+S", "Ansicht öffnen … Ctrl+O",
                          "Bild und Ansicht kopieren Ctrl+C", "Ansicht einfügen Ctrl+V",
                          "Vorige Ansicht Alt+Left", "Nächste Ansicht Alt+Right",
                          "Hineinzoomen Ctrl++", "Herauszoomen Ctrl+-",
                          "Nach links schieben Ctrl+Left", "Nach rechts schieben Ctrl+Right",
                          "Nach oben schieben Ctrl+Up", "Nach unten schieben Ctrl+Down",
                          "Ansicht … Ctrl+I", "Schwellen relativ zum Bild "}));

    auto* bild = Element<Bildfeld>("Bild");
    // A context event on the picture must not open the menu, since its right press belongs to the
    // zoom.
    QContextMenuEvent aufBild(QContextMenuEvent::Mouse, QPoint(10, 10),
                              bild->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(bild, &aufBild);
    QVERIFY(!menue->isVisible());

    auto* frei = Element<QLabel>("Label9");
    QContextMenuEvent aufFrei(QContextMenuEvent::Mouse, QPoint(5, 5),
                              frei->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(frei, &aufFrei);
    // Polled, as the menu may appear only after the event loop runs.
    QTRY_VERIFY(menue->isVisible());
    menue->hide();
}

void AnsichtenTest::DateiFallenlassen()
{
    const QString pfad = Schreibe("fallen.ansicht", Grad3Text());
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(pfad)});
    // The drag must be accepted on entering, as Qt delivers a drop only after that.
    QDragEnterEvent hinein(QPoint(50, 50), Qt::CopyAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(fenster_.get(), &hinein);
    QVERIFY(hinein.isAccepted());
    QDropEvent fallen(QPointF(50, 50), Qt::CopyAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(fenster_.get(), &fallen);
    // Polled, as the dropped file may be opened after the event returns.
    QTRY_VERIFY(Element<QCheckBox>("Grad3Box")->isChecked());
    QCOMPARE(fenster_->Einstellungen().itermax, 30);
    QCOMPARE(meldungen_->fehler, QStringList());
}

// Under a German locale Qt's own texts speak German.
void AnsichtenTest::DeutscheQtTexte()
{
    // Skipped under any other language, where the German texts cannot be expected.
    if (QLocale().language() != QLocale::German)
        QSKIP("nur unter einem deutschen Gebietsschema");
    LadeQtUebersetzung(*QCoreApplication::instance());
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText),
             QStringLiteral("Strg+S"));
    // A Qt text from the file dialog, proving Qt's translation was loaded, not just the program's
    // own.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("S&peichern"));
}

bool AnsichtenTest::ZeichneLangeMit(const std::function<void()>& waehrend)
{
    // The bounds are written with commas and converted to the window's separator, as in
    // ZeichneZoom.
    const QString t = QString::fromStdString(fenster_->Dezimaltrenner());
    const auto setze = [&](const char* name, const char* text) {
        Element<QLineEdit>(name)->setText(QString::fromLatin1(text).replace(',', t));
    };
    setze("linksEdit", "0,73");
    setze("rechtsEdit", "0,77");
    setze("untenEdit", "0,085");
    setze("obenEdit", "0,115");
    setze("itermaxEdit", "800");
    // Fires every 5 ms, but only while the click spins the event loop during the drawing; waehrend
    // runs at most once, on the first tick where Zeichnet is true.
    QTimer takt;
    bool gerufen = false;
    connect(&takt, &QTimer::timeout, this, [&] {
        if (gerufen || !fenster_->Zeichnet())
            return;
        gerufen = true;
        waehrend();
    });
    takt.start(5);
    Element<Bitknopf>("Start")->click();
    takt.stop();
    // False when no tick ever saw the drawing running, for instance when it ended too quickly.
    return gerufen;
}

void AnsichtenTest::WaehrendZeichnung_data()
{
    QTest::addColumn<QString>("weg");
    QTest::newRow("Strg+O") << "Strg+O";
    QTest::newRow("Datei öffnen") << "OeffneDatei";
    QTest::newRow("Strg+V") << "Strg+V";
    QTest::newRow("Einfügen") << "Einfuegen";
    QTest::newRow("Datei fallen lassen") << "Fallenlassen";
    QTest::newRow("Alt+Links") << "Alt+Links";
    QTest::newRow("Vorige Ansicht") << "VorigeAnsicht";
}

// A view asked for during a long drawing waits for its end and is drawn
// then; no dialog opens meanwhile, and each view is once in the history.
void AnsichtenTest::WaehrendZeichnung()
{
    QFETCH(QString, weg);
    fenster_->show();
    QVERIFY(QTest::qWaitForWindowActive(fenster_.get()));
    // Stepping back lands on the zoom drawn before the long picture; the other ways open
    // Grad3Text.
    const bool schritt = weg == "Alt+Links" || weg == "VorigeAnsicht";
    const QString pfad = Schreibe("grad3.ansicht", Grad3Text());
    QGuiApplication::clipboard()->setText(QString::fromLatin1(Grad3Text()));
    // The picture of the view asked for, drawn by a window of its own.
    Meldungsprotokoll* m2 = nullptr;
    Ansichtsverwaltung* zweiteAnsichten = nullptr;
    // A second window with the same separator draws the expected grad3 picture and is destroyed
    // once it is copied.
    auto zweites = Fenster(fenster_->Dezimaltrenner(), m2, zweiteAnsichten);
    zweiteAnsichten->OeffneDatei(pfad);
    const QImage grad3 = zweites->findChild<Bildfeld*>(QStringLiteral("Bild"))->Bitmap().copy();
    QCOMPARE(m2->fehler, QStringList());
    zweites.reset();
    // A step goes back from the long picture to this one.
    ZeichneZoom("-1", "1");
    const QImage zoom = Element<Bildfeld>("Bild")->Bitmap().copy();
    const QImage soll = schritt ? zoom : grad3;

    // Any file dialog gets grad3.ansicht; whether one opens during the
    // drawing is noted.
    bool dialogBeimZeichnen = false;
    QTimer dialoge;
    connect(&dialoge, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (dialog == nullptr || !dialog->isVisible())
                continue;
            dialogBeimZeichnen = dialogBeimZeichnen || fenster_->Zeichnet();
            dialog->selectFile(pfad);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    dialoge.start(5);

    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(pfad)});
    const bool gerufen = ZeichneLangeMit([&] {
        if (weg == "Strg+O")
            QTest::keyClick(fenster_.get(), Qt::Key_O, Qt::ControlModifier);
        else if (weg == "OeffneDatei")
            ansichten_->OeffneDatei(pfad);
        else if (weg == "Strg+V")
            QTest::keyClick(fenster_.get(), Qt::Key_V, Qt::ControlModifier);
        else if (weg == "Einfuegen")
            Aktion("Einfuegen");
        else if (weg == "Fallenlassen") {
            QDragEnterEvent hinein(QPoint(50, 50), Qt::CopyAction, &daten, Qt::LeftButton, {});
            QApplication::sendEvent(fenster_.get(), &hinein);
            QDropEvent fallen(QPointF(50, 50), Qt::CopyAction, &daten, Qt::LeftButton, {});
            QApplication::sendEvent(fenster_.get(), &fallen);
        } else if (weg == "Alt+Links")
            QTest::keyClick(fenster_.get(), Qt::Key_Left, Qt::AltModifier);
        else
            Aktion("VorigeAnsicht");
    });
    QVERIFY(gerufen);
    // Entry 2 is the long drawing: 0 is the start picture, 1 the zoom.
    QVERIFY(ansichten_->Ansichtsverlauf().Anzahl() >= 3);
    const fraktal::Ansicht lang = ansichten_->Ansichtsverlauf().Eintrag(2);
    QCOMPARE(lang.itermax, std::string("800"));
    // Waits until the drawing is over and the held view, or the step, has been drawn.
    QTRY_VERIFY(!fenster_->Zeichnet() && Element<Bildfeld>("Bild")->Bitmap() == soll);
    // A further pause, so a view that were handled twice would show before the checks.
    QTest::qWait(100);
    dialoge.stop();
    QVERIFY(!fenster_->Zeichnet());
    QVERIFY(!dialogBeimZeichnen);
    QCOMPARE(meldungen_->fehler, QStringList());
    QVERIFY(Element<Bildfeld>("Bild")->Bitmap() == soll);
    QCOMPARE(Element<QCheckBox>("Grad3Box")->isChecked(), !schritt);
    // itermax is 100 for the zoom and 30 for the opened view.
    QCOMPARE(fenster_->Einstellungen().itermax, schritt ? 100 : 30);

    // Start picture, zoom, the long one, and (unless stepped back) the view
    // asked for: each once.
    const Verlauf& verlauf = ansichten_->Ansichtsverlauf();
    // Stepped: three entries with the position on the zoom (1); otherwise four with the position
    // on the opened view (3).
    QCOMPARE(verlauf.Anzahl(), std::size_t{schritt ? 3u : 4u});
    QCOMPARE(verlauf.Eintrag(2), lang);
    QCOMPARE(verlauf.Position(), std::size_t{schritt ? 1u : 3u});
    if (!schritt) {
        QCOMPARE(verlauf.Eintrag(3).typ, fraktal::Funktionstyp::Grad3);
        QCOMPARE(verlauf.Eintrag(3).itermax, std::string("30"));
    }
    // The drawn view must be the entry the history points at.
    QCOMPARE(*ansichten_->GezeichneteAnsicht(), verlauf.Eintrag(verlauf.Position()));
}

// Abbrechen drops a view asked for during the drawing with the rest of
// the held input.
void AnsichtenTest::AbbrechenVerwirftAnsicht()
{
    fenster_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster_.get()));
    const QString pfad = Schreibe("grad3.ansicht", Grad3Text());
    // The open is held while the drawing runs; Escape in an edit then cancels the drawing together
    // with the held view.
    const bool gerufen = ZeichneLangeMit([&] {
        ansichten_->OeffneDatei(pfad);
        QTest::keyClick(Element<QLineEdit>("obenEdit"), Qt::Key_Escape);
    });
    QVERIFY(gerufen);
    // Time for a held view to be drawn, which must not happen.
    QTest::qWait(300);
    QVERIFY(!fenster_->Zeichnet());
    QVERIFY(!Element<QCheckBox>("Grad3Box")->isChecked());
    // The long drawing's texts stay and Grad3Box stays unchecked, so the view was not applied; the
    // history holds only the start picture.
    QCOMPARE(Element<QLineEdit>("itermaxEdit")->text(), QStringLiteral("800"));
    QCOMPARE(ansichten_->Ansichtsverlauf().Anzahl(), std::size_t{1});
    QCOMPARE(meldungen_->fehler, QStringList());
}

// Makes the application and runs every slot; the moc include is needed because the Q_OBJECT class
// lives in this file.
QTEST_MAIN(AnsichtenTest)
#include "AnsichtenTest.moc"
