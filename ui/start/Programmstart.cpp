#include "Programmstart.h"

#include "Bildfeld.h"
#include "Meldungen.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string_view>

namespace {

QString Umgebung(const char* name) { return qEnvironmentVariable(name); }

// The platforms that talk to a display server.
bool BrauchtAnzeige(const QString& plattform)
{
    const QString name = plattform.section(QLatin1Char(':'), 0, 0).trimmed();
    return name.isEmpty() || name == QLatin1String("xcb")
        || name.startsWith(QLatin1String("wayland"));
}

// -platform on the command line wins over QT_QPA_PLATFORM, as in Qt.
QString GewuenschtePlattform(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-platform" || a == "--platform")
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return Umgebung("QT_QPA_PLATFORM");
}

void Melde(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

QString Wert(const QString& v)
{
    return v.isEmpty() ? QStringLiteral("nicht gesetzt") : QLatin1Char('"') + v + QLatin1Char('"');
}

QtMessageHandler qtAusgabe = nullptr;

// Qt aborts after a fatal message, which while the application is made means
// that the display cannot be opened: said in German, with exit code 1.
void Startausgabe(QtMsgType art, const QMessageLogContext& ort, const QString& text)
{
    if (art != QtFatalMsg) {
        if (qtAusgabe != nullptr)
            qtAusgabe(art, ort, text);
        return;
    }
    Melde(QStringLiteral("Keine Anzeige gefunden: die grafische Oberfläche lässt sich nicht "
                         "öffnen (DISPLAY %1, WAYLAND_DISPLAY %2).")
              .arg(Wert(Umgebung("DISPLAY")), Wert(Umgebung("WAYLAND_DISPLAY"))));
    std::_Exit(1);
}

// Startausgabe while it lives, Qt's handler again afterwards.
class Startwaechter {
public:
    Startwaechter() { qtAusgabe = qInstallMessageHandler(Startausgabe); }
    ~Startwaechter() { qInstallMessageHandler(qtAusgabe); }
    Startwaechter(const Startwaechter&) = delete;
    Startwaechter& operator=(const Startwaechter&) = delete;
};

// Larger windows than this on a side exist on no screen; their backing
// store alone would take gigabytes before the first paint.
constexpr int GroessteFensterseite = 16384;

// The window's side in device pixels, rounded up; larger than any int
// counts as too large.
bool ZuGross(QSize fenstergroesse, qreal skalierung)
{
    const qreal seite = std::max(fenstergroesse.width(), fenstergroesse.height()) * skalierung;
    return !(std::ceil(seite) <= GroessteFensterseite);
}

// The picture must have pixels at the screen's scale, or its first drawing
// would fail in a box that cannot be seen either; and the window must fit
// in a sensible size.
void PruefeBildschirm(QSize bildgroesse, QSize fenstergroesse)
{
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    if (bildschirm == nullptr)
        throw std::runtime_error("Kein Bildschirm gefunden.");
    if (Bildfeld::Bitmapgroesse(bildgroesse, bildschirm->devicePixelRatio()).isEmpty())
        throw std::runtime_error(
            QStringLiteral(
                "Das Bild hätte bei dieser Skalierung keine Fläche (QT_SCALE_FACTOR %1).")
                .arg(Wert(Umgebung("QT_SCALE_FACTOR")))
                .toStdString());
    if (ZuGross(fenstergroesse, bildschirm->devicePixelRatio()))
        throw std::runtime_error(
            QStringLiteral("Das Fenster wäre bei dieser Skalierung größer als %1 Pixel "
                           "(QT_SCALE_FACTOR %2).")
                .arg(GroessteFensterseite)
                .arg(Wert(Umgebung("QT_SCALE_FACTOR")))
                .toStdString());
}

} // namespace

QString FehlendeAnzeige(const QString& plattform, const QString& display, const QString& wayland)
{
    if (!display.isEmpty() || !wayland.isEmpty())
        return {};
    for (const QString& p : plattform.split(QLatin1Char(';')))
        if (!BrauchtAnzeige(p))
            return {};
    return QStringLiteral("Keine Anzeige gefunden: weder DISPLAY noch WAYLAND_DISPLAY ist "
                          "gesetzt. Das Programm braucht eine grafische Oberfläche (X11 oder "
                          "Wayland).");
}

std::unique_ptr<QApplication> ErzeugeAnwendung(int& argc, char** argv, QSize bildgroesse,
                                               QSize fenstergroesse)
{
    const QString fehlt = FehlendeAnzeige(GewuenschtePlattform(argc, argv), Umgebung("DISPLAY"),
                                          Umgebung("WAYLAND_DISPLAY"));
    if (!fehlt.isEmpty())
        throw std::runtime_error(fehlt.toStdString());
    std::unique_ptr<QApplication> anwendung;
    {
        const Startwaechter waechter;
        anwendung = std::make_unique<QApplication>(argc, argv);
    }
    PruefeBildschirm(bildgroesse, fenstergroesse);
    return anwendung;
}

int Programmstart(const std::function<int()>& start)
{
    try {
        return start();
    } catch (...) {
        try {
            Melde(Fehleranzeige(std::current_exception()));
        } catch (...) {
            std::fputs("Fehler beim Start\n", stderr);
        }
        return 1;
    }
}
