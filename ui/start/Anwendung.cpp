/*
 * Sets up what holds for the whole process. It fixes the program's name and version text, stands
 * fonts in for a missing one, and loads Qt's German texts under a German locale. It also names the
 * desktop entry and gives the main window its icon text, which on X11 is written a second time in
 * the ICCCM Latin-1 form.
 */
#include "Anwendung.h"

#include "fraktal/Version.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>

QString Anwendungstitel() { return QStringLiteral("Ruridoduzadezuri"); }

QString Fassungstext()
{
    return QStringLiteral("Qt-Fassung ") + QString::fromLatin1(fraktal::Produktversion);
}

void RichteSchriftersatzEin()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
}

void LadeQtUebersetzung(QCoreApplication& anwendung)
{
    if (QLocale().language() != QLocale::German)
        return;
    auto* uebersetzung = new QTranslator(&anwendung);
    // If the catalogue cannot be loaded, the translator is deleted rather than installed empty.
    if (uebersetzung->load(QStringLiteral("qtbase_de"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzung);
    else
        delete uebersetzung;
}

QString Desktopkennung() { return QStringLiteral("io.github.velmorand.Ruridoduzadezuri"); }

void RichteDesktopeintragEin() { QGuiApplication::setDesktopFileName(Desktopkennung()); }

void SetzeSymboltext(QWidget& fenster)
{
    const QString text = Anwendungstitel();
    fenster.setWindowIconText(text);
    // Qt writes only the newer, UTF-8 property; the ICCCM one is Latin-1.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an X connection only Qt's own property is set.
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    const QByteArray latin1 = text.toLatin1();
    // Format 8 means the length counts bytes of the Latin-1 text.
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(fenster.winId()), XCB_ATOM_WM_ICON_NAME,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(latin1.size()),
                        latin1.constData());
    // Flushing sends the request now instead of with the next batch.
    xcb_flush(x11->connection());
}
