#include "Ansichtsverwaltung.h"
#include "Anwendung.h"
#include "Formular.h"
#include "Meldungen.h"
#include "Programmstart.h"
#include "Unit1.h"
#include "fraktal/Stapellauf.h"
#include "fraktal/Version.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char* argv[])
{
    // The command-line drawing needs no display.
    if (fraktal::IstStapelaufruf(argc, argv))
        return fraktal::Stapellauf(argc, argv);
    return Programmstart([&] {
        const std::unique_ptr<QApplication> anwendung =
            ErzeugeAnwendung(argc, argv, Formular::Bildgroesse, Formular::Innengroesse);
        QCoreApplication::setApplicationName(Anwendungstitel());
        QCoreApplication::setApplicationVersion(QString::fromLatin1(fraktal::Produktversion));
        RichteSchriftersatzEin();
        LadeQtUebersetzung(*anwendung);
        // Qt has taken its own options out of the arguments.
        const QString datei = fraktal::Fensterdatei(QCoreApplication::arguments().mid(1));
        RichteDesktopeintragEin();
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/Ruridoduzadezuri.svg")));
        auto meldungen = std::make_unique<Dialogmeldungen>();
        Dialogmeldungen& boxen = *meldungen;
        // The saved views, a child of the window, hear of its first drawing
        // too. An error of FormCreate is shown before the window, without
        // owner.
        Ansichtsverwaltung* ansichten = nullptr;
        TGrafik_Test Grafik_Test(std::move(meldungen), [&](TGrafik_Test& fenster) {
            ansichten = new Ansichtsverwaltung(fenster);
        });
        boxen.SetzeBesitzer(&Grafik_Test);
        Grafik_Test.show();
        SetzeSymboltext(Grafik_Test);
        if (!datei.isEmpty())
            ansichten->OeffneDatei(datei);
        return QApplication::exec();
    });
}
