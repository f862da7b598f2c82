/*
 * Turns exceptions and user input into the texts of error boxes, and shows help and error dialogs.
 * Fehleranzeige maps each exception kind to a message. A conversion error's input passes through
 * AngezeigteEingabe, which makes control and bidirectional characters visible and confined, and
 * Fehlertext adds the closing stop. ZeigeFehler shortens the text with GekuerzterText and adds
 * break points with Umbrechbar before showing a plain-text message box. ZeigeHilfe builds its own
 * dialog, sized to the text.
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
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

// Longer messages (a megabyte pasted into an edit) are cut for the box.
constexpr qsizetype Anzeigegrenze = 600;

// The Unicode isolate controls: left-to-right, right-to-left and first-strong isolate, and the pop
// that closes them.
constexpr char32_t Lri = 0x2066;
constexpr char32_t Rli = 0x2067;
constexpr char32_t Fsi = 0x2068;
constexpr char32_t Pdi = 0x2069;

bool OeffnetIsolierung(char32_t z) { return z == Lri || z == Rli || z == Fsi; }

// C0 controls as U+2400 + code, DEL as U+2421, the line and paragraph breaks
// of C1 and Unicode as U+2424, the other C1 controls as U+FFFD.
char32_t Sichtbar(char32_t z)
{
    // For example, tab 0x09 becomes U+2409 and line feed 0x0A becomes U+240A.
    if (z < 0x20)
        return 0x2400 + z;
    if (z == 0x7F)
        return 0x2421;
    // NEL, line separator and paragraph separator are all shown as the newline symbol.
    if (z == 0x85 || z == 0x2028 || z == 0x2029)
        return 0x2424;
    if (z >= 0x80 && z < 0xA0)
        return 0xFFFD;
    return z;
}

// Characters that can change the order of what stands around them.
bool Richtungswirksam(char32_t z)
{
    // Right-to-left letters, Arabic digits and every embedding, override and isolate control
    // count.
    switch (QChar::direction(z)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// The isolates opened and not yet closed in text (a PDI without an open
// isolate closes nothing).
qsizetype OffeneIsolierungen(const QString& text)
{
    qsizetype offen = 0;
    // The loop walks UTF-16 units; the isolate characters lie in the BMP, so each one is a single
    // unit.
    for (const QChar z : text) {
        if (OeffnetIsolierung(z.unicode()))
            ++offen;
        else if (z.unicode() == Pdi && offen > 0)
            --offen;
    }
    return offen;
}

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QScreen* Bildschirm(QWidget* besitzer)
{
    // The owner's screen if it has one, otherwise the primary screen, which can itself be null.
    if (besitzer != nullptr && besitzer->screen() != nullptr)
        return besitzer->screen();
    return QGuiApplication::primaryScreen();
}

void Zentriere(QWidget& fenster, const QScreen* bildschirm)
{
    if (bildschirm == nullptr)
        return;
    // adjustSize comes first, so frameGeometry already has the final size when it is centred.
    fenster.adjustSize();
    QRect lage = fenster.frameGeometry();
    lage.moveCenter(bildschirm->availableGeometry().center());
    fenster.move(lage.topLeft());
}

// The width of the longest paragraph, limited to half the screen.
int Textbreite(const QLabel& beschriftung, const QString& text, const QScreen* bildschirm)
{
    const QFontMetrics masse(beschriftung.font());
    int breite = 0;
    // For example, "ab\ncdef" is measured by its wider paragraph, "cdef".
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
        // Any whitespace resets the run, so 200 digits in a row get breaks after the 80th and the
        // 160th.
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

QString AngezeigteEingabe(const QString& text)
{
    // Stays true only if every character maps to itself and none affects direction; then the text
    // is returned unchanged.
    bool gewoehnlich = true;
    qsizetype offen = 0;
    QString innen;
    innen.reserve(text.size() + 2);
    for (const char32_t z : text.toUcs4()) {
        const char32_t s = Sichtbar(z);
        gewoehnlich = gewoehnlich && s == z && !Richtungswirksam(z);
        // A PDI with no isolate open is dropped, so it cannot close the surrounding FSI.
        if (z == Pdi) {
            if (offen == 0)
                continue; // it would close the isolate around the text
            --offen;
        } else if (OeffnetIsolierung(z)) {
            ++offen;
        }
        innen.append(QChar::fromUcs4(s));
    }
    if (gewoehnlich)
        return text;
    // Isolates the text leaves open are closed before the frame's PDI, e.g. "x", RLI, "y" becomes
    // FSI, "x", RLI, "y", PDI, PDI.
    innen.append(QString(offen, QChar(Pdi)));
    return QChar(Fsi) + innen + QChar(Pdi);
}

QString Fehleranzeige(std::exception_ptr fehler)
{
    try {
        // The exception is rethrown so that its type selects a handler; the first matching catch
        // clause wins.
        std::rethrow_exception(fehler);
    } catch (const fraktal::Konvertierungsfehler& e) {
        return Fehlertext(Utf8(e.Vor()) + AngezeigteEingabe(Utf8(e.Eingabe())) + Utf8(e.Nach()));
    } catch (const fraktal::Fehler& e) {
        return Fehlertext(Utf8(e.Meldung()));
    } catch (const std::bad_alloc&) {
        return Fehlertext(QStringLiteral("Nicht genügend Arbeitsspeicher"));
    } catch (const std::system_error& e) {
        // Only the numeric code is shown, not what().
        return Fehlertext(QStringLiteral("Das System hat eine Anforderung abgelehnt (Fehler %1)")
                              .arg(e.code().value()));
    } catch (const std::exception& e) {
        return Fehlertext(QString::fromUtf8(e.what()));
    } catch (...) {
        return Fehlertext(QStringLiteral("Unbekannter Fehler"));
    }
}

QString GekuerzterText(const QString& text, qsizetype grenze)
{
    if (text.size() <= grenze)
        return text;
    // For example, grenze 600 keeps a tail of 60 and a head of 540, so 1000 characters become 540,
    // " … " and 60.
    qsizetype ende = grenze / 10;
    qsizetype anfang = grenze - ende;
    // If the head would end on a high surrogate, the head loses it; if the tail would start on a
    // low surrogate, the tail loses it.
    if (text.at(anfang - 1).isHighSurrogate())
        --anfang;
    if (text.at(text.size() - ende).isLowSurrogate())
        --ende;
    const QString kopf = text.left(anfang);
    // Isolates open in the head are closed before the ellipsis and reopened as FSI after it, so
    // the PDIs in the tail still match.
    const qsizetype offen = OffeneIsolierungen(kopf);
    return kopf + QString(offen, QChar(Pdi)) + QStringLiteral(" … ") + QString(offen, QChar(Fsi))
        + text.right(ende);
}

void Dialogmeldungen::ZeigeHilfe(const QString& text)
{
    QScreen* bildschirm = Bildschirm(besitzer_);
    QDialog dialog(besitzer_);
    dialog.setWindowTitle(QCoreApplication::applicationName());
    auto* rahmen = new QVBoxLayout(&dialog);
    auto* beschriftung = new QLabel(text, &dialog);
    // Plain text, so user input is never read as rich text.
    beschriftung->setTextFormat(Qt::PlainText);
    beschriftung->setWordWrap(true);
    // The fixed width makes word wrap break at the longest paragraph, but at no more than half the
    // screen.
    beschriftung->setFixedWidth(Textbreite(*beschriftung, text, bildschirm));
    rahmen->addWidget(beschriftung);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    // An empty icon removes any icon the style would add to the button.
    knoepfe->button(QDialogButtonBox::Ok)->setIcon(QIcon());
    knoepfe->setCenterButtons(true);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    rahmen->addWidget(knoepfe);
    // The dialog takes the layout's size and cannot be resized.
    rahmen->setSizeConstraint(QLayout::SetFixedSize);
    Zentriere(dialog, bildschirm);
    dialog.exec();
}

void Dialogmeldungen::ZeigeFehler(const QString& text)
{
    // The text is cut first, so the zero-width breaks Umbrechbar inserts do not count against the
    // limit.
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    Umbrechbar(GekuerzterText(text, Anzeigegrenze)), QMessageBox::Ok, besitzer_);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}
