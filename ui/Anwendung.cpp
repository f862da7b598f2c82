#include "Anwendung.h"

#include <QFont>
#include <QStringList>

QString Anwendungstitel() { return QStringLiteral("Ruridoduzadezuri"); }

QString Fassungstext() { return QStringLiteral("Qt-Fassung 5.3"); }

void RichteSchriftersatzEin()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
}
