#include "Anwendung.h"
#include "Meldungen.h"
#include "Unit1.h"
#include "fraktal/Stapellauf.h"
#include "fraktal/Version.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    if (fraktal::IstStapelaufruf(argc, argv))
        return fraktal::Stapellauf(argc, argv);
    try {
        QApplication anwendung(argc, argv);
        QCoreApplication::setApplicationName(Anwendungstitel());
        QCoreApplication::setApplicationVersion(QString::fromLatin1(fraktal::Produktversion));
        RichteSchriftersatzEin();
        LadeQtUebersetzung(anwendung);
        const QString datei = DateiAusBefehlszeile(anwendung);
        auto meldungen = std::make_unique<Dialogmeldungen>();
        Dialogmeldungen& boxen = *meldungen;
        // An error of FormCreate is shown before the window, without owner.
        TGrafik_Test Grafik_Test(std::move(meldungen));
        boxen.SetzeBesitzer(&Grafik_Test);
        Grafik_Test.show();
        if (!datei.isEmpty())
            Grafik_Test.OeffneDatei(datei);
        return QApplication::exec();
    } catch (const std::exception& fehler) {
        std::fprintf(stderr, "%s\n", fehler.what());
        return 1;
    }
}
