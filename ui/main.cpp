#include "Anwendung.h"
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
        const std::unique_ptr<QApplication> anwendung = Anwendung(argc, argv);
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
        // An error of FormCreate is shown before the window, without owner.
        TGrafik_Test Grafik_Test(std::move(meldungen));
        boxen.SetzeBesitzer(&Grafik_Test);
        Grafik_Test.show();
        SetzeSymboltext(Grafik_Test);
        if (!datei.isEmpty())
            Grafik_Test.OeffneDatei(datei);
        return QApplication::exec();
    });
}
