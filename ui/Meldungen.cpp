/*
 * Shows help texts and error messages in modal dialogs owned by besitzer_. A help text goes into a
 * plain-text label as wide as its longest paragraph, at most half the screen, in a fixed-size
 * dialog centred on the owner's screen. An error text is shortened to Anzeigegrenze characters,
 * given break points in long runs without blanks, and shown in a critical message box. Both
 * dialogs set the OK button's text themselves and clear its icon. Fehlertext passes a message
 * through fraktal::Fehlertext, converting to and from std::string.
 */
#include "Meldungen.h"

#include "fraktal/Fehler.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Longer messages (a megabyte pasted into an edit) are cut for the box.
constexpr qsizetype Anzeigegrenze = 600;

// Falls back to the primary screen when the owner is null or has no screen; with no screen at all
// the result is null, which Zentriere and Textbreite both accept.
QScreen* Bildschirm(QWidget* besitzer)
{
    if (besitzer != nullptr && besitzer->screen() != nullptr)
        return besitzer->screen();
    return QGuiApplication::primaryScreen();
}

void Zentriere(QWidget& fenster, const QScreen* bildschirm)
{
    if (bildschirm == nullptr)
        return;
    // adjustSize gives the dialog its final size first, so the centre computed below matches it.
    fenster.adjustSize();
    QRect lage = fenster.frameGeometry();
    // Centres on the available geometry, which leaves out areas the desktop reserves.
    lage.moveCenter(bildschirm->availableGeometry().center());
    fenster.move(lage.topLeft());
}

// The width of the longest paragraph, limited to half the screen.
int Textbreite(const QLabel& beschriftung, const QString& text, const QScreen* bildschirm)
{
    const QFontMetrics masse(beschriftung.font());
    int breite = 0;
    // Each paragraph is measured on its own line, so wrapping happens only where a paragraph is
    // wider than half the screen; with a screen 1920 pixels wide the width is at most 960, and 961
    // is returned.
    for (const QString& absatz : text.split(QLatin1Char('\n')))
        breite = std::max(breite, masse.horizontalAdvance(absatz));
    if (bildschirm != nullptr)
        breite = std::min(breite, bildschirm->availableGeometry().width() / 2);
    return breite + 1;
}

// Lets a box wrap runs without blanks (a long number typed into an edit):
// a zero-width break opportunity after every 80 characters of such a run.
QString Umbrechbar(const QString& text)
{
    constexpr qsizetype Lauflaenge = 80;
    QString ergebnis;
    ergebnis.reserve(text.size() + text.size() / Lauflaenge);
    qsizetype lauf = 0;
    for (const QChar z : text) {
        ergebnis.append(z);
        // Any whitespace character resets the count, so only runs without blanks get breaks: 200
        // digits in a row receive a zero-width space after the 80th and the 160th.
        lauf = z.isSpace() ? 0 : lauf + 1;
        if (lauf == Lauflaenge) {
            ergebnis.append(QChar(0x200B));
            lauf = 0;
        }
    }
    return ergebnis;
}

} // namespace

QString Fehlertext(const QString& meldung)
{
    return QString::fromStdString(fraktal::Fehlertext(meldung.toStdString()));
}

QString GekuerzterText(const QString& text, qsizetype grenze)
{
    // A text of at most grenze characters is returned as it is.
    if (text.size() <= grenze)
        return text;
    // Keeps nine tenths at the start and one tenth at the end: with grenze 600 that is 540 and 60
    // characters, joined by " … ", 603 characters in all.
    const qsizetype ende = grenze / 10;
    const qsizetype anfang = grenze - ende;
    return text.left(anfang) + QStringLiteral(" … ") + text.right(ende);
}

void Dialogmeldungen::ZeigeHilfe(const QString& text)
{
    QScreen* bildschirm = Bildschirm(besitzer_);
    QDialog dialog(besitzer_);
    dialog.setWindowTitle(QCoreApplication::applicationName());
    auto* rahmen = new QVBoxLayout(&dialog);
    auto* beschriftung = new QLabel(text, &dialog);
    // Plain text makes characters that look like markup show literally.
    beschriftung->setTextFormat(Qt::PlainText);
    beschriftung->setWordWrap(true);
    // A fixed width with word wrap lets the label grow only downwards, and SetFixedSize below
    // makes the dialog fit it exactly.
    beschriftung->setFixedWidth(Textbreite(*beschriftung, text, bildschirm));
    rahmen->addWidget(beschriftung);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Ok)->setIcon(QIcon());
    knoepfe->setCenterButtons(true);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    rahmen->addWidget(knoepfe);
    rahmen->setSizeConstraint(QLayout::SetFixedSize);
    Zentriere(dialog, bildschirm);
    dialog.exec();
}

void Dialogmeldungen::ZeigeFehler(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    Umbrechbar(GekuerzterText(text, Anzeigegrenze)), QMessageBox::Ok, besitzer_);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}
