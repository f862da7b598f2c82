// The program itself, started as a user or a job runner starts it.

#include "fraktal/Farbwert.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"
#include "pruef/Tabellen.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <signal.h>

namespace fraktal {
namespace {

struct Ergebnis {
    int code;
    QString aus;
    QString fehler;
};

// Generous limit: two shared cores.
constexpr int Wartezeit = 120000;

Ergebnis Starte(const QString& programm, const QStringList& argumente)
{
    QProcess prozess;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // As on a server: no display of any kind.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        umgebung.remove(QString::fromLatin1(name));
    prozess.setProcessEnvironment(umgebung);
    prozess.start(programm, argumente);
    EXPECT_TRUE(prozess.waitForFinished(Wartezeit));
    return {prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1,
            QString::fromUtf8(prozess.readAllStandardOutput()),
            QString::fromUtf8(prozess.readAllStandardError())};
}

const QString Programm = QStringLiteral(FRAKTAL_PROGRAMM);

TEST(Programm, DrawsWithoutADisplay)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("bild.png"));
    const Ergebnis e = Starte(Programm, {"--ausgabe", datei, "--groesse", "80x60", "--typ", "2"});
    ASSERT_EQ(e.code, 0) << e.fehler.toStdString();
    EXPECT_EQ(e.aus, QString());
    EXPECT_EQ(e.fehler, QString()); // not a terminal: no progress
    Speicherziel einfach(80, 60);
    ZeichnenEinfach(pruef::Standardansicht(), Funktionstyp::Grad3, einfach);
    const QImage bild(datei);
    ASSERT_EQ(bild.size(), QSize(80, 60));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const Farbwert f = einfach.Pixel(x, y);
            ASSERT_EQ(bild.pixel(x, y), qRgb(Rotanteil(f), Gruenanteil(f), Blauanteil(f)))
                << x << ", " << y;
        }
}

TEST(Programm, BadOptionExitsWithTwoAndVersionIsPrinted)
{
    const Ergebnis schlecht = Starte(Programm, {"--ausgabe", "x.png", "--groesse", "1x0"});
    EXPECT_EQ(schlecht.code, 2);
    EXPECT_TRUE(schlecht.fehler.startsWith(
        QStringLiteral("'1x0' ist keine gültige Größe (BREITExHOEHE, z. B. 800x600)\n")))
        << schlecht.fehler.toStdString();
    const Ergebnis version = Starte(Programm, {"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.aus, QStringLiteral("Ruridoduzadezuri 5.3\n"));
}

// The frame count of the largest int, its last frame only: refused before
// any file is written, instead of counting on past the end.
TEST(Programm, LargestIntFrameCountWritesNoFile)
{
    const QTemporaryDir ordner;
    const Ergebnis e =
        Starte(Programm,
               {"--ausgabe", ordner.filePath(QStringLiteral("f%d.png")), "--groesse", "1x1",
                "--bilder", "2147483647", "--nur", "2147483647", "--bis-links", "0", "--bis-rechts",
                "1", "--bis-unten", "0", "--bis-oben", "0,75"});
    EXPECT_EQ(e.code, 2);
    EXPECT_TRUE(e.fehler.startsWith(
        QStringLiteral("Eine Zoomfolge hat höchstens 1000000 Bilder, nicht 2147483647.\n")))
        << e.fehler.toStdString();
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// SIGINT, SIGTERM and SIGHUP during a poster that takes minutes: the
// drawing stops, the unfinished file is gone, one German line, and the
// usual exit code 128 + the signal's number.
TEST(Programm, SignalsStopAPosterAndLeaveNoFile)
{
    struct Fall {
        const char* name;
        int signal;
        int code;
    };
    for (const Fall& f : {Fall{"SIGINT", SIGINT, 130}, Fall{"SIGTERM", SIGTERM, 143},
                          Fall{"SIGHUP", SIGHUP, 129}}) {
        SCOPED_TRACE(f.name);
        const QTemporaryDir ordner;
        QProcess prozess;
        prozess.start(Programm,
                      {"--ausgabe", ordner.filePath(QStringLiteral("poster.png")), "--groesse",
                       "40000x30000", "--itermax", "100000"});
        ASSERT_TRUE(prozess.waitForStarted(Wartezeit));
        // Time to begin drawing; the poster itself would take far longer.
        QThread::msleep(1500);
        ASSERT_EQ(::kill(static_cast<pid_t>(prozess.processId()), f.signal), 0);
        ASSERT_TRUE(prozess.waitForFinished(Wartezeit));
        EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(prozess.exitCode(), f.code);
        EXPECT_EQ(QString::fromUtf8(prozess.readAllStandardError()),
                  QStringLiteral("Abgebrochen durch %1; keine unfertige Datei bleibt zurück.\n")
                      .arg(QString::fromLatin1(f.name)));
        EXPECT_EQ(
            QDir(ordner.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }
}

// SIGINT while the reference orbit of a deep picture is computed (10^7
// MPFR steps at 1e-1000, a minute or more): it stops the orbit, and no
// file is begun.
TEST(Programm, SignalStopsTheReferenceOrbit)
{
    const QTemporaryDir ordner;
    const QString nullen(998, QLatin1Char('0'));
    const QString rand = QStringLiteral("0.1") + nullen + QStringLiteral("1");
    QProcess prozess;
    prozess.start(Programm,
                  {"--ausgabe", ordner.filePath(QStringLiteral("tief.png")), "--groesse", "2x2",
                   "--itermax", "10000000", "--links", "0.1", "--rechts", rand, "--unten", "0.1",
                   "--oben", rand});
    ASSERT_TRUE(prozess.waitForStarted(Wartezeit));
    QThread::msleep(1500);
    ASSERT_EQ(::kill(static_cast<pid_t>(prozess.processId()), SIGINT), 0);
    // Generous, and still far less than the orbit takes: only a stop that
    // waits for the orbit fails.
    ASSERT_TRUE(prozess.waitForFinished(30000));
    EXPECT_EQ(prozess.exitCode(), 130);
    EXPECT_EQ(QDir(ordner.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}

// The window's start-up with Qt's own options, in both forms: Qt takes them
// (without a display, only the offscreen platform gets as far as the
// arguments), and what it leaves gets the window's German messages.
struct Fensterstart {
    const char* name;
    QStringList argumente;
    const char* fehler; // the end of standard error; exit code 1
};

class ProgrammFenster : public testing::TestWithParam<Fensterstart> { };

TEST_P(ProgrammFenster, QtTakesItsOptionsAndTheRestIsChecked)
{
    const Ergebnis e = Starte(Programm, GetParam().argumente);
    EXPECT_EQ(e.code, 1) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.endsWith(QString::fromUtf8(GetParam().fehler))) << e.fehler.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Aufrufe, ProgrammFenster,
    testing::Values(
        Fensterstart{"ZweiStricheUndDateien",
                     {"--platform", "offscreen", "a.png", "b.png"},
                     "Es lässt sich nur eine Datei öffnen, nicht 2.\n"},
        Fensterstart{"EinStrichUndDateien",
                     {"-platform", "offscreen", "-reverse", "--style", "Fusion", "a.png", "b.png"},
                     "Es lässt sich nur eine Datei öffnen, nicht 2.\n"},
        Fensterstart{"OptionOhneAusgabe",
                     {"--platform", "offscreen", "--itermax", "5"},
                     "Die Option '--itermax' gibt es nur ohne Fenster, zusammen mit --ausgabe "
                     "DATEI.png.\n"},
        Fensterstart{"Unbekannt",
                     {"-platform", "offscreen", "--unbekannt"},
                     "Unbekannte Option '--unbekannt'\n"}),
    pruef::Zeilenname<Fensterstart>);

// The short forms need no display either.
TEST(Programm, ShortHelpAndVersionNeedNoDisplay)
{
    const Ergebnis version = Starte(Programm, {"-v"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.aus, QStringLiteral("Ruridoduzadezuri 5.3\n"));
    for (const char* hilfe : {"-h", "-?"}) {
        const Ergebnis e = Starte(Programm, {QString::fromLatin1(hilfe)});
        EXPECT_EQ(e.code, 0) << hilfe;
        EXPECT_TRUE(e.aus.startsWith(QStringLiteral("Aufruf: ruridoduzadezuri"))) << hilfe;
    }
}

// A file size limit stands in for a full disk: the writes fail part way.
TEST(Programm, FailingWritesAreReportedAndLeaveNoFile)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("gross.png"));
    const Ergebnis e = Starte(QStringLiteral("/bin/sh"),
                              {"-c", "ulimit -f 64; trap '' XFSZ; exec \"$0\" \"$@\"", Programm,
                               "--ausgabe", datei, "--groesse", "3000x2000", "--itermax", "40"});
    EXPECT_EQ(e.code, 1);
    EXPECT_TRUE(e.fehler.startsWith(QStringLiteral("Die Datei '") + datei
                                    + QStringLiteral("' kann nicht geschrieben werden (")))
        << e.fehler.toStdString();
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
} // namespace fraktal
