/*
 * Reads and writes the files a view travels in, using the text form from fraktal and the opening
 * rules from Dateizugang. LiesAnsichtsdatei opens only a regular file. A file that begins with the
 * PNG signature goes through a Dateiquelle into LiesPngansicht, and Zeilen restores the line
 * breaks of the chunk text. Any other file is read as a view text. SpeichereBild picks the format
 * from the extension, builds the view text before touching the disk, and writes through QSaveFile,
 * checking the target before and after writing. Every failure leaves as a Dateifehler whose middle
 * part is the file's name.
 */
#include "Ansichtsdatei.h"

#include "Dateizugang.h"

#include "fraktal/Pngansicht.h"
#include "fraktal/Version.h"
#include "fraktal/Zahltext.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace {

const QByteArray Pngsignatur("\x89PNG\r\n\x1A\n", 8);

// One extension the saver accepts, with the format name handed to Qt and the save dialog's filter
// text; the filter is null for an extension that another entry's filter already lists.
struct Format {
    const char* endung;
    const char* qtFormat;
    const char* filter;
};

// Both jpg and jpeg map to Qt's jpeg format, but only the jpg entry carries a filter, so the
// dialog lists JPEG once with both patterns.
constexpr std::array<Format, 5> Formate{{
    {"png", "png", "PNG-Bild mit Ansicht (*.png)"},
    {"jpg", "jpeg", "JPEG-Bild (*.jpg *.jpeg)"},
    {"jpeg", "jpeg", nullptr},
    {"bmp", "bmp", "BMP-Bild (*.bmp)"},
    {"webp", "webp", "WebP-Bild (*.webp)"},
}};

// Asks Qt for the formats its installed writers support, so a format such as WebP is offered and
// accepted only where a writer for it is present.
bool KannSchreiben(const char* qtFormat)
{
    return QImageWriter::supportedImageFormats().contains(QByteArray(qtFormat));
}

QString Name(const QString& pfad) { return QFileInfo(pfad).fileName(); }

// The tail shared by both messages that an image holds no view; the caller puts the opening words
// and the name in front of it.
QString KeineAnsicht()
{
    return QStringLiteral("' enthält keine Ansicht; nur PNG-Bilder, die dieses Programm "
                          "gespeichert hat, tragen eine");
}

// The message vor + name + nach, the name (the user's) kept apart for the
// isolation of the error box.
[[noreturn]] void Fehlschlag(const QString& vor, const QString& name, const QString& nach)
{
    throw Dateifehler(vor.toStdString(), name.toStdString(), nach.toStdString());
}

// The file from its current position.
class Dateiquelle final : public fraktal::Pngquelle {
public:
    explicit Dateiquelle(QIODevice& datei) : datei_(datei) { }

    // A read error, returned by Qt as -1, is passed on as 0 bytes, so the reader sees it like the
    // end of the file.
    std::size_t Lies(std::span<unsigned char> ziel) override
    {
        const qint64 n =
            datei_.read(reinterpret_cast<char*>(ziel.data()), static_cast<qint64>(ziel.size()));
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    // Size minus position, never below zero, is what LiesPngansicht compares a chunk length
    // against before reading anything for that chunk.
    std::uint64_t Rest() const override
    {
        return static_cast<std::uint64_t>(std::max<qint64>(datei_.size() - datei_.pos(), 0));
    }

private:
    QIODevice& datei_;
};

// The writer stores a text chunk with its white space simplified, line
// breaks as blanks. A view has no blanks inside its lines, so each run of
// white space stands for a line break.
std::string Zeilen(const std::string& chunktext)
{
    // Example: the chunk text " K  A=1 B=2" becomes "K\nA=1\nB=2\n". Leading white space is
    // dropped while text is still empty, each run of blanks becomes one '\n', and a final break is
    // added so the strict file reader accepts the last line.
    std::string text;
    for (const char z : chunktext) {
        const bool leer = std::isspace(static_cast<unsigned char>(z)) != 0;
        if (!leer)
            text.push_back(z);
        else if (!text.empty() && text.back() != '\n')
            text.push_back('\n');
    }
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
    return text;
}

// Only a regular file (or a new name) is replaced by the picture.
void PruefeZiel(const QString& pfad)
{
    if (const std::optional<QString> art = KeineDatei(pfad))
        throw Dateifehler("'", pfad.toStdString(),
                          "' lässt sich nicht schreiben: " + art->toStdString());
}

fraktal::Ansicht AusPng(QFile& datei, const QString& pfad)
{
    Dateiquelle quelle(datei);
    const fraktal::Pngtext gelesen = fraktal::LiesPngansicht(quelle);
    // Zeilen could shrink an over-long text below the limit by merging runs of white space, so
    // only a text within the limit is reshaped.
    if (gelesen.befund == fraktal::Pngbefund::Ansicht)
        // A text cut at the limit is refused as too long, not read in part.
        return fraktal::TextZuAnsicht(gelesen.text.size() > fraktal::AnsichtHoechstlaenge
                                          ? gelesen.text
                                          : Zeilen(gelesen.text));
    if (gelesen.befund == fraktal::Pngbefund::Beschaedigt)
        Fehlschlag(QStringLiteral("Die Datei '"), Name(pfad),
                   QStringLiteral("' ist ein beschädigtes oder abgeschnittenes PNG-Bild"));
    Fehlschlag(QStringLiteral("Das Bild '"), Name(pfad), KeineAnsicht());
}

bool IstBild(QFile& datei)
{
    // Rewinds first, because the caller has already read up to AnsichtHoechstlaenge + 1 bytes and
    // Qt detects the format from the file's start.
    datei.seek(0);
    return !QImageReader::imageFormat(&datei).isEmpty();
}

} // namespace

QString Ansichtsschluessel() { return QString::fromLatin1(fraktal::Ansichtskennung); }

fraktal::Ansicht LiesAnsichtsdatei(const QString& pfad)
{
    QFile datei;
    OeffneZumLesen(datei, pfad);
    // peek leaves the position at zero, so LiesPngansicht starts reading at the signature.
    if (datei.peek(Pngsignatur.size()) == Pngsignatur)
        return AusPng(datei, pfad);
    // At most one byte past the limit is read, so a huge file costs little memory; whether the
    // file is too long is decided by size() below.
    const QByteArray anfang = datei.read(fraktal::AnsichtHoechstlaenge + 1);
    // A view text may begin with a UTF-8 byte order mark, which the text reader strips again.
    const bool ansicht = anfang.startsWith(fraktal::Ansichtskennung.data())
        || anfang.startsWith(QByteArray("\xEF\xBB\xBF") + fraktal::Ansichtskennung.data());
    // A file that starts like a view but exceeds the limit is not parsed. It falls through to the
    // checks below and, unless it is an image, ends in the too-large message.
    if (ansicht && datei.size() <= static_cast<qint64>(fraktal::AnsichtHoechstlaenge))
        return fraktal::TextZuAnsicht(anfang.toStdString());
    // Images are recognised before the size check, so a large JPEG is reported as holding no view
    // rather than as too big.
    if (IstBild(datei))
        Fehlschlag(QStringLiteral("Das Bild '"), Name(pfad), KeineAnsicht());
    if (datei.size() > static_cast<qint64>(fraktal::AnsichtHoechstlaenge))
        Fehlschlag(QStringLiteral("Die Datei '"), Name(pfad),
                   QStringLiteral("' ist mit %1 Bytes zu groß für eine Ansicht (höchstens %2)")
                       .arg(datei.size())
                       .arg(fraktal::AnsichtHoechstlaenge));
    Fehlschlag(QStringLiteral("Die Datei '"), Name(pfad),
               QStringLiteral("' ist weder ein Bild noch eine Ansicht"));
}

void SpeichereBild(const QString& pfad, const QImage& bild, const fraktal::Ansicht& ansicht)
{
    // The extension is compared in lower case, so "Bild.PNG" is saved as a PNG.
    const QString endung = QFileInfo(pfad).suffix().toLower();
    const Format* format = nullptr;
    // The extensions in Formate are distinct, so at most one entry matches, and only if Qt can
    // write its format.
    for (const Format& f : Formate)
        if (endung == QLatin1String(f.endung) && KannSchreiben(f.qtFormat))
            format = &f;
    if (format == nullptr)
        Fehlschlag(QStringLiteral("Das Bildformat von '"), Name(pfad),
                   QStringLiteral("' ist unbekannt; möglich sind die Endungen .png, .jpg, .bmp "
                                  "und .webp"));
    const bool png = endung == QLatin1String("png");
    // Built before the file is touched: a view that cannot be written
    // leaves nothing behind.
    const std::string text = png ? fraktal::AnsichtZuText(ansicht) : std::string();

    // Refuses a directory, FIFO, device or socket under the name before QSaveFile creates its
    // temporary file.
    PruefeZiel(pfad);
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        Fehlschlag(QStringLiteral("'"), pfad,
                   QStringLiteral("' lässt sich nicht schreiben: ") + Systemfehlertext(errno));
    QImageWriter schreiber(&datei, format->qtFormat);
    if (png) {
        // Only a PNG carries text chunks. The key is Ansichtskennung, which LiesPngansicht looks
        // for when the picture is read back.
        schreiber.setText(Ansichtsschluessel(), QString::fromStdString(text));
        schreiber.setText(QStringLiteral("Software"),
                          QStringLiteral("Ruridoduzadezuri ")
                              + QString::fromLatin1(fraktal::Produktversion));
    }
    if (!schreiber.write(bild))
        Fehlschlag(QStringLiteral("Das Bild '"), pfad,
                   QStringLiteral("' ließ sich nicht schreiben: ") + schreiber.errorString());
    // Again just before the rename, which would replace whatever is there.
    PruefeZiel(pfad);
    // commit renames the temporary file over pfad. Any failure before this point discards the
    // temporary file and leaves the old file as it was.
    if (!datei.commit())
        Fehlschlag(QStringLiteral("Das Bild '"), pfad,
                   QStringLiteral("' ließ sich nicht schreiben: ") + Systemfehlertext(errno));
}

QStringList Bildfilter()
{
    QStringList filter;
    for (const Format& f : Formate)
        if (f.filter != nullptr && KannSchreiben(f.qtFormat))
            filter.append(QString::fromUtf8(f.filter));
    return filter;
}

QString Vorschlagsname(const fraktal::Ansicht& ansicht, const std::string& dezimaltrenner)
{
    static constexpr std::array<const char*, 6> Typnamen{"Grad2", "Grad3", "Grad4",
                                                         "Grad5", "Grad6", "Exponential"};
    // The midpoint of two bound texts in file notation. Example: links -2 and rechts 1 give -1 +
    // 0.5 = -0.5, which is written back with the caller's separator.
    const auto mitte = [&](const std::string& a, const std::string& b) {
        // Halved first, so that no sum of two large bounds overflows.
        const long double m = fraktal::TextZuZahl(a, ".") / 2 + fraktal::TextZuZahl(b, ".") / 2;
        return QString::fromStdString(fraktal::ZahlZuText(m, dezimaltrenner));
    };
    // Typnamen is indexed by the type's number minus one; at() throws for a number outside 1 to 6
    // rather than reading past the array.
    const auto typ = static_cast<std::size_t>(ansicht.typ) - 1;
    return QStringLiteral("%1_%2_%3.png")
        .arg(QString::fromLatin1(Typnamen.at(typ)), mitte(ansicht.links, ansicht.rechts),
             mitte(ansicht.unten, ansicht.oben));
}
