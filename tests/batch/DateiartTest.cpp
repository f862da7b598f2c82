// Only regular files are written or read: devices, FIFOs, directories and
// sockets given as a picture, a count file or a view, in the process.

#include "Dateizugang.h"
#include "fraktal/Stapellauf.h"
#include "pruef/Sonderdatei.h"
#include "pruef/Tabellen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fraktal {
namespace {

// What stands at "@" in the arguments before the run.
enum class Eintrag { Fifo, Socket, Verzeichnis, LinkAufFifo, Geraet };

// One table row: the kind of entry to create, the suffix of its name, and the arguments that name
// it. It also holds the exit code and the first error line expected. Rows that write a picture or
// a count file expect code 1, and rows that read a view expect 2.
struct Sonderfall {
    const char* name;
    Eintrag eintrag;
    const char* endung;    // of the entry's name
    QStringList argumente; // "@" the entry, "#" a regular file's name in the folder
    int code;
    const char* meldung; // the first line of standard error, "@" the entry
};

// Lets gtest print a failing row by its name instead of dumping the bytes of the struct.
void PrintTo(const Sonderfall& f, std::ostream* os) { *os << f.name; }

// socket_ is a member so the Socketdatei lives as long as the fixture, through the whole run. It
// is not limited to LegeAn.
class KeineGewoehnlicheDatei : public testing::TestWithParam<Sonderfall> {
protected:
    // The entry's path; the device is the system's /dev/null, only ever read.
    QString LegeAn(Eintrag e, const char* endung)
    {
        // The row's suffix goes on the name, for example "eintrag.png" for --ausgabe or
        // "eintrag.ansicht" for --ansicht.
        const QString pfad = ordner_.filePath(QStringLiteral("eintrag") + QLatin1String(endung));
        // The path goes into the local 8-bit file name encoding because the POSIX calls and pruef
        // helpers take std::string.
        const std::string p = QFile::encodeName(pfad).toStdString();
        switch (e) {
        case Eintrag::Fifo:
            EXPECT_TRUE(pruef::LegeFifoAn(p));
            break;
        case Eintrag::Socket:
            socket_ = std::make_unique<pruef::Socketdatei>(p);
            EXPECT_TRUE(socket_->Gebunden());
            break;
        case Eintrag::Verzeichnis:
            EXPECT_TRUE(QDir(ordner_.path()).mkdir(pfad));
            break;
        // The FIFO is created at "<path>-fifo" and the link at the path itself, with an absolute
        // target. The program only ever sees the link's name.
        case Eintrag::LinkAufFifo:
            EXPECT_TRUE(pruef::LegeFifoAn(p + "-fifo"));
            EXPECT_EQ(::symlink((p + "-fifo").c_str(), p.c_str()), 0);
            break;
        case Eintrag::Geraet:
            // Nothing is created in the folder here. The row names /dev/null, so the folder
            // listing stays empty.
            return QStringLiteral("/dev/null");
        }
        return pfad;
    }

    // Every entry is created inside this directory. QTemporaryDir removes it with its contents
    // when the fixture ends.
    QTemporaryDir ordner_;
    std::unique_ptr<pruef::Socketdatei> socket_;
};

// Refused with its message, the entry still what it was, no file written;
// a FIFO never makes the run wait.
TEST_P(KeineGewoehnlicheDatei, RefusedAtOnceAndLeftAsItWas)
{
    const Sonderfall& f = GetParam();
    const QString eintrag = LegeAn(f.eintrag, f.endung);
    const std::string p = QFile::encodeName(eintrag).toStdString();
    // The entry's type is taken before the run so it can be compared afterwards. Art reports a
    // link as S_IFLNK, so the link rows check that the link itself survives.
    const mode_t art = pruef::Art(p);
    // Hidden and System must be included because QDir lists FIFOs and sockets only under System.
    // Without it, a stray entry could slip past the comparison after the run.
    const QStringList vorher =
        QDir(ordner_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList argumente = f.argumente;
    // Every "@" inside each argument is replaced, and so is every "#". For example "#-%d.png"
    // becomes "<folder>/bild-%d.png", a regular file's name next to the entry.
    argumente.replaceInStrings(QStringLiteral("@"), eintrag);
    argumente.replaceInStrings(QStringLiteral("#"), ordner_.filePath(QStringLiteral("bild")));

    std::ostringstream aus;
    std::ostringstream fehler;
    // For a link, the guard must watch the FIFO the link points to, not the link's own name. For
    // the other kinds it gets the entry's path.
    const std::string fifo = f.eintrag == Eintrag::LinkAufFifo ? p + "-fifo" : p;
    // The guard is set up before Stapellauf and checked right after it, so it covers the whole run
    // and allows at most ten seconds.
    pruef::Fifowaechter waechter(fifo, std::chrono::seconds(10));
    // false is the same terminal flag that Starte in Lauf.h passes by default.
    const int code = Stapellauf(argumente, aus, fehler, false);
    EXPECT_TRUE(waechter.Ende()) << "wartete auf die FIFO";

    EXPECT_EQ(code, f.code);
    const std::string text = fehler.str();
    // Only the first line is compared. If standard error has no newline, find returns npos and
    // substr keeps the whole text.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              QString::fromUtf8(f.meldung).replace(QLatin1Char('@'), eintrag).toStdString());
    EXPECT_EQ(pruef::Art(p), art);
    // The listing must match the one taken before. Neither the "#" picture nor any other new entry
    // may appear.
    EXPECT_EQ(QDir(ordner_.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              vorher);
}

// Shared by the FIFO, link-to-FIFO and count-file rows: a link is reported as the FIFO it points
// to.
const char* const KeinBildFifo = "Die Datei '@' kann nicht geschrieben werden (keine gewöhnliche "
                                 "Datei, sondern eine benannte Pipe (FIFO))";
// Shared by the view rows for --ansicht and --bis, with a FIFO or a link to one.
const char* const KeineAnsichtFifo =
    "Die Datei '@' lässt sich nicht öffnen: keine gewöhnliche Datei, sondern eine benannte Pipe "
    "(FIFO)";

INSTANTIATE_TEST_SUITE_P(
    Faelle, KeineGewoehnlicheDatei,
    testing::Values(
        Sonderfall{"AusgabeFifo",
                   Eintrag::Fifo,
                   ".png",
                   {"--ausgabe", "@", "--groesse", "4x3"},
                   1,
                   KeinBildFifo},
        Sonderfall{"AusgabeSocket",
                   Eintrag::Socket,
                   ".png",
                   {"--ausgabe", "@", "--groesse", "4x3"},
                   1,
                   "Die Datei '@' kann nicht geschrieben werden (keine gewöhnliche Datei, "
                   "sondern ein Socket)"},
        Sonderfall{"AusgabeVerzeichnis",
                   Eintrag::Verzeichnis,
                   ".png",
                   {"--ausgabe", "@", "--groesse", "4x3"},
                   1,
                   "Die Datei '@' kann nicht geschrieben werden (keine gewöhnliche Datei, "
                   "sondern ein Verzeichnis)"},
        Sonderfall{"AusgabeLinkAufFifo",
                   Eintrag::LinkAufFifo,
                   ".png",
                   {"--ausgabe", "@", "--groesse", "4x3"},
                   1,
                   KeinBildFifo},
        Sonderfall{"AnzahlenFifo",
                   Eintrag::Fifo,
                   ".tif",
                   {"--ausgabe", "#.png", "--anzahlen", "@", "--groesse", "4x3"},
                   1,
                   KeinBildFifo},
        Sonderfall{"AnsichtFifo",
                   Eintrag::Fifo,
                   ".ansicht",
                   {"--ausgabe", "#.png", "--ansicht", "@"},
                   2,
                   KeineAnsichtFifo},
        Sonderfall{"AnsichtLinkAufFifo",
                   Eintrag::LinkAufFifo,
                   ".ansicht",
                   {"--ausgabe", "#.png", "--ansicht", "@"},
                   2,
                   KeineAnsichtFifo},
        Sonderfall{"BisFifo",
                   Eintrag::Fifo,
                   ".ansicht",
                   {"--ausgabe", "#-%d.png", "--bilder", "2", "--bis", "@"},
                   2,
                   KeineAnsichtFifo},
        Sonderfall{"AnsichtSocket",
                   Eintrag::Socket,
                   ".ansicht",
                   {"--ausgabe", "#.png", "--ansicht", "@"},
                   2,
                   "Die Datei '@' lässt sich nicht öffnen: keine gewöhnliche Datei, sondern ein "
                   "Socket."},
        Sonderfall{"AnsichtGeraet",
                   Eintrag::Geraet,
                   ".ansicht",
                   {"--ausgabe", "#.png", "--ansicht", "@"},
                   2,
                   "Die Datei '@' lässt sich nicht öffnen: keine gewöhnliche Datei, sondern ein "
                   "Gerät."},
        Sonderfall{"AnsichtVerzeichnis",
                   Eintrag::Verzeichnis,
                   ".ansicht",
                   {"--ausgabe", "#.png", "--ansicht", "@"},
                   2,
                   "Die Datei '@' lässt sich nicht öffnen: ein Verzeichnis."}),
    pruef::Zeilenname<Sonderfall>);

// A link to a regular file is followed: the picture goes to the file it
// names, and the link stays a link.
TEST(Dateiart, LinkToARegularFileWritesThatFile)
{
    const QTemporaryDir ordner;
    const std::string ziel =
        QFile::encodeName(ordner.filePath(QStringLiteral("ziel.png"))).toStdString();
    const std::string link =
        QFile::encodeName(ordner.filePath(QStringLiteral("link.png"))).toStdString();
    {
        // The target is given the content "alt" first, so the check below shows it was overwritten
        // rather than created anew.
        QFile alt(QString::fromStdString(ziel));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    // The relative target "ziel.png" resolves against the link's own directory, the temporary
    // folder.
    ASSERT_EQ(::symlink("ziel.png", link.c_str()), 0);
    std::ostringstream aus;
    std::ostringstream fehler;
    ASSERT_EQ(Stapellauf({"--ausgabe", QString::fromStdString(link), "--groesse", "4x3"}, aus,
                         fehler, false),
              0)
        << fehler.str();
    // Art does not follow links, so this checks that the link was not replaced by a regular file.
    EXPECT_EQ(pruef::Art(link), S_IFLNK);
    EXPECT_EQ(pruef::Art(ziel), S_IFREG);
    QFile neu(QString::fromStdString(ziel));
    ASSERT_TRUE(neu.open(QIODevice::ReadOnly));
    // These are the eight bytes every PNG file begins with, so the picture landed in the target.
    EXPECT_EQ(neu.read(8), QByteArray("\x89PNG\r\n\x1A\n", 8));
}

// One row: the C library error number passed in and the exact text expected back.
struct Systemfall {
    const char* name;
    int nummer;
    const char* text;
};

void PrintTo(const Systemfall& f, std::ostream* os) { *os << f.name; }

class Systemtext : public testing::TestWithParam<Systemfall> { };

// The German texts of the C library's German translation, the number for
// the rare ones.
TEST_P(Systemtext, IsGerman)
{
    // Systemfehlertext turns the number into a QString. The comparison is on its UTF-8 bytes, so
    // umlauts must match exactly.
    EXPECT_EQ(Systemfehlertext(GetParam().nummer).toStdString(), GetParam().text);
}

// A known number gets its German text, the rare one gets "Systemfehler" followed by its number,
// and 0 gets "Ursache unbekannt".
INSTANTIATE_TEST_SUITE_P(
    Faelle, Systemtext,
    testing::Values(Systemfall{"Fehlt", ENOENT, "Datei oder Verzeichnis nicht gefunden"},
                    Systemfall{"Verweigert", EACCES, "Zugriff verweigert"},
                    Systemfall{"Voll", ENOSPC, "kein Platz mehr auf dem Gerät"},
                    Systemfall{"NurLesbar", EROFS, "Dateisystem nur lesbar"},
                    Systemfall{"Selten", EHOSTDOWN, "Systemfehler 112"},
                    Systemfall{"KeineNummer", 0, "Ursache unbekannt"}),
    pruef::Zeilenname<Systemfall>);

} // namespace
} // namespace fraktal
