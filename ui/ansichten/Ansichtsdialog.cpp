/*
 * Builds the "Ansicht" dialog: four editable bound fields filled from the window's texts, and
 * below them read-only fields for the centre, the width, the depth and the digits. Each change to
 * a bound field reruns Aktualisiere. It strips line breaks, converts each text to file notation
 * with the decimal separator and asks BerechneAnsichtsmasse for the derived values at the
 * picture's size. OK, whether the button or Enter in a bound field, goes through Uebernimm.
 * Uebernimm disables the dialog while the callback draws, and accepts only when the callback
 * reports the dialog done.
 */
#include "Ansichtsdialog.h"

#include "fraktal/Ansicht.h"
#include "fraktal/Ansichtsmasse.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include <optional>
#include <utility>

namespace {

// The index order is the order of grenzen_ and of the four texts handed to BerechneAnsichtsmasse:
// 0 links, 1 rechts, 2 unten, 3 oben. The names also build the labels and object names such as
// "linksFeld".
constexpr std::array<const char*, 4> Grenznamen{"links", "rechts", "unten", "oben"};

// A field for a number of any length: fixed-width digits, wrapped anywhere,
// scrolling when the dialog is too small for all its lines.
QPlainTextEdit* Zahlfeld(QWidget& eltern, const QString& name, bool schreibbar)
{
    auto* feld = new QPlainTextEdit(&eltern);
    feld->setObjectName(name);
    feld->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    feld->setWordWrapMode(QTextOption::WrapAnywhere);
    // Tab moves the focus instead of inserting a tab character into a number.
    feld->setTabChangesFocus(true);
    feld->setReadOnly(!schreibbar);
    // At least two lines of the fixed font plus a 12-pixel margin, so a long number stays readable
    // while the dialog is small.
    feld->setMinimumHeight(feld->fontMetrics().lineSpacing() * 2 + 12);
    return feld;
}

void SetzeText(QPlainTextEdit& feld, const std::string& text)
{
    feld.setPlainText(QString::fromStdString(text));
}

} // namespace

Ansichtsdialog::Ansichtsdialog(QWidget& besitzer, const TGrafik_Test::Grenzeingaben& grenzen,
                               QSize bild, std::string dezimaltrenner, Zeichnen zeichnen)
    : QDialog(&besitzer)
    , bild_(bild)
    , dezimaltrenner_(std::move(dezimaltrenner))
    , zeichnen_(std::move(zeichnen))
{
    setObjectName(QStringLiteral("Ansichtsdialog"));
    setWindowTitle(QStringLiteral("Ansicht"));
    setSizeGripEnabled(true);
    // BaueAuf must come first: Aktualisiere reads the bound fields and writes the derived ones,
    // and both exist only once BaueAuf has made them.
    BaueAuf(grenzen);
    Aktualisiere();
    resize(760, 620);
}

void Ansichtsdialog::BaueAuf(const TGrafik_Test::Grenzeingaben& grenzen)
{
    auto* raster = new QGridLayout(this);
    auto* hinweis = new QLabel(
        QStringLiteral("Die vier Grenzen mit allen Stellen. Sie lassen sich hier bearbeiten; "
                       "OK übernimmt sie ins Fenster und zeichnet wie Start."),
        this);
    hinweis->setWordWrap(true);
    raster->addWidget(hinweis, 0, 0, 1, 2);
    int zeile = 1;
    // Puts the label in column 0 as the field's buddy and the field in column 1. The weight
    // decides how extra height is shared: 3 for each bound, 2 for each centre coordinate, 1 for
    // the width, 0 for the two labels.
    const auto reihe = [&](const QString& beschriftung, QWidget* feld, int dehnung) {
        auto* label = new QLabel(beschriftung, this);
        label->setBuddy(feld);
        raster->addWidget(label, zeile, 0, Qt::AlignLeft | Qt::AlignTop);
        raster->addWidget(feld, zeile, 1);
        raster->setRowStretch(zeile, dehnung);
        ++zeile;
    };
    for (std::size_t i = 0; i < grenzen_.size(); ++i) {
        const QString name = QString::fromLatin1(Grenznamen[i]);
        grenzen_[i] = Zahlfeld(*this, name + QStringLiteral("Feld"), true);
        // The text is set before textChanged is connected. Otherwise Aktualisiere would run while
        // later bound fields and the derived fields are still null.
        grenzen_[i]->setPlainText(grenzen[i]);
        grenzen_[i]->installEventFilter(this);
        connect(grenzen_[i], &QPlainTextEdit::textChanged, this, &Ansichtsdialog::Aktualisiere);
        reihe(name, grenzen_[i], 3);
    }
    mitteRe_ = Zahlfeld(*this, QStringLiteral("MitteReFeld"), false);
    mitteIm_ = Zahlfeld(*this, QStringLiteral("MitteImFeld"), false);
    breite_ = Zahlfeld(*this, QStringLiteral("BreiteFeld"), false);
    reihe(QStringLiteral("Mitte, reell"), mitteRe_, 2);
    reihe(QStringLiteral("Mitte, imaginär"), mitteIm_, 2);
    reihe(QStringLiteral("Breite"), breite_, 1);
    tiefe_ = new QLabel(this);
    tiefe_->setObjectName(QStringLiteral("TiefeText"));
    reihe(QStringLiteral("Tiefe"), tiefe_, 0);
    stellen_ = new QLabel(this);
    stellen_->setObjectName(QStringLiteral("StellenText"));
    reihe(QStringLiteral("Gerechnet mit"), stellen_, 0);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &Ansichtsdialog::Uebernimm);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    raster->addWidget(knoepfe, zeile, 0, 1, 2);
    // Only the field column takes extra width.
    raster->setColumnStretch(1, 1);
}

TGrafik_Test::Grenzeingaben Ansichtsdialog::Eingaben() const
{
    TGrafik_Test::Grenzeingaben texte;
    for (std::size_t i = 0; i < grenzen_.size(); ++i)
        texte[i] = grenzen_[i]->toPlainText().remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return texte;
}

void Ansichtsdialog::Aktualisiere()
{
    const TGrafik_Test::Grenzeingaben texte = Eingaben();
    const auto datei = [&](std::size_t i) {
        return fraktal::InDateischreibweise(texte[i].toStdString(), dezimaltrenner_);
    };
    // Passes the texts in Grenznamen order, together with the picture's width and height, which
    // set the precision of the result.
    const std::optional<fraktal::Ansichtsmasse> m = fraktal::BerechneAnsichtsmasse(
        {datei(0), datei(1), datei(2), datei(3)}, bild_.width(), bild_.height(), dezimaltrenner_);
    const QString leer = QStringLiteral("–");
    // An empty result means some bound did not parse. Every derived field then shows a dash, and
    // the digits line says why.
    if (!m) {
        for (QPlainTextEdit* feld : {mitteRe_, mitteIm_, breite_})
            feld->setPlainText(leer);
        tiefe_->setText(leer);
        stellen_->setText(QStringLiteral("– (eine Grenze ist keine Zahl)"));
        return;
    }
    SetzeText(*mitteRe_, m->mitteRe);
    SetzeText(*mitteIm_, m->mitteIm);
    SetzeText(*breite_, m->breite);
    // The depth is optional even for valid bounds. With a value n it reads "10^n", otherwise a
    // dash.
    tiefe_->setText(m->tiefe ? QStringLiteral("10^%1").arg(*m->tiefe) : leer);
    stellen_->setText(
        QStringLiteral("%1 Stellen (%2)")
            .arg(m->stellen)
            .arg(m->tief ? QStringLiteral("tiefe Rechnung") : QStringLiteral("80-Bit-Gleitkomma")));
}

void Ansichtsdialog::Uebernimm()
{
    // No second OK while the drawing runs.
    QWidget* fokus = focusWidget();
    // The focus widget is taken before this line, because disabling the dialog takes the focus
    // away from its fields.
    setEnabled(false);
    const bool fertig = zeichnen_(Eingaben());
    setEnabled(true);
    // Only a finished drawing, or a closing window, closes the dialog. Otherwise it stays open
    // with the texts as typed, and the focus returns to where the user was.
    if (fertig)
        accept();
    else if (fokus != nullptr)
        fokus->setFocus();
}

// Enter in a bound field is OK, as Enter in an edit of the window is Start.
bool Ansichtsdialog::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // This filter is installed only on the four bound fields. Return and Enter are consumed, so
    // they never put a line break into a number; all other events pass on.
    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Uebernimm();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}
