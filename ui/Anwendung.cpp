/*
 * Supplies the application title, a version text built from fraktal::Produktversion, and font
 * substitutions that map the window's classic font family onto fonts other systems may have.
 */
#include "Anwendung.h"

#include "fraktal/Version.h"

#include <QFont>
#include <QStringList>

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
