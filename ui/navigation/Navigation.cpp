#include "Navigation.h"

#include "Bildfeld.h"
#include "Unit1.h"

#include "fraktal/Ansicht.h"
#include "fraktal/Zahltext.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {

// What the zoom-out preview shows where the old picture ends: the white of
// a picture not yet drawn.
constexpr QRgb Leer = 0xFFFFFFFF;

QLineEdit* Edit(const TGrafik_Test& fenster, const char* name)
{
    return fenster.findChild<QLineEdit*>(QString::fromLatin1(name));
}

bool IstPfeil(int taste)
{
    return taste == Qt::Key_Left || taste == Qt::Key_Right || taste == Qt::Key_Up
        || taste == Qt::Key_Down;
}

} // namespace

Navigation::Navigation(TGrafik_Test& fenster)
    : QObject(&fenster)
    , fenster_(fenster)
    , bild_(fenster.findChild<Bildfeld*>(QStringLiteral("Bild")))
{
    Aktion("Hineinzoomen", "Hineinzoomen", Qt::CTRL | Qt::Key_Plus, {4, 0, 0});
    Aktion("Herauszoomen", "Herauszoomen", Qt::CTRL | Qt::Key_Minus, {-4, 0, 0});
    Aktion("NachLinks", "Nach links schieben", Qt::CTRL | Qt::Key_Left, {0, 1, 0});
    Aktion("NachRechts", "Nach rechts schieben", Qt::CTRL | Qt::Key_Right, {0, -1, 0});
    Aktion("NachOben", "Nach oben schieben", Qt::CTRL | Qt::Key_Up, {0, 0, 1});
    Aktion("NachUnten", "Nach unten schieben", Qt::CTRL | Qt::Key_Down, {0, 0, -1});
    QCoreApplication::instance()->installEventFilter(this);
}

Navigation::~Navigation()
{
    if (QCoreApplication* anwendung = QCoreApplication::instance())
        anwendung->removeEventFilter(this);
}

// Added to the window like its other shortcuts; triggered, the move runs
// at once.
QAction* Navigation::Aktion(const char* name, const char* text, QKeyCombination taste,
                            Tastenzug zug)
{
    auto* aktion = new QAction(QString::fromUtf8(text), this);
    aktion->setObjectName(QString::fromLatin1(name));
    aktion->setShortcut(QKeySequence(taste));
    connect(aktion, &QAction::triggered, this, [this, zug] { Bewege(Tastenfahrt(zug)); });
    fenster_.addAction(aktion);
    aktionen_.append(aktion);
    return aktion;
}

// About the centre; a shift moves the view by an eighth of the picture.
Fahrt Navigation::Tastenfahrt(const Tastenzug& zug) const
{
    const int W = bild_->Breite();
    const int H = bild_->Hoehe();
    return {W / 2, H / 2, zug.viertel, zug.achtelX * (W / 8), zug.achtelY * (H / 8)};
}

bool Navigation::ErsetztEintrag()
{
    if (!eigeneZeichnung_) {
        serieEingetragen_ = false;
        return false;
    }
    return std::exchange(serieEingetragen_, true);
}

bool Navigation::eventFilter(QObject* ziel, QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::Wheel: {
        const auto& rad = static_cast<const QWheelEvent&>(*ereignis);
        const std::optional<QPointF> stelle = StelleImBild(ziel, rad.position());
        return stelle && Rad(rad, *stelle);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return Maus(ziel, *ereignis);
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return Taste(ziel, *ereignis);
    default:
        return false;
    }
}

// A wheel or mouse event for the picture: sent to it, or to the window
// while the window holds its input (a drawing runs), so that it does not
// wait for the drawing's end.
std::optional<QPointF> Navigation::StelleImBild(QObject* ziel, QPointF stelle) const
{
    if (ziel == bild_)
        return stelle;
    if (ziel != fenster_.windowHandle() || !fenster_.Beschaeftigt())
        return std::nullopt;
    const QPointF imBild = Fensterstelle(stelle);
    if (!QRectF(bild_->rect()).contains(imBild))
        return std::nullopt;
    return imBild;
}

QPointF Navigation::Fensterstelle(QPointF stelle) const
{
    return stelle - QPointF(bild_->mapTo(&fenster_, QPoint(0, 0)));
}

QPoint Navigation::Bildpixel(QPointF stelle) const
{
    const qreal dpr = bild_->Pixelverhaeltnis();
    return {static_cast<int>(std::floor(stelle.x() * dpr)),
            static_cast<int>(std::floor(stelle.y() * dpr))};
}

QPoint Navigation::Verschiebung(QPointF stelle) const
{
    const QPointF d = (stelle - ziehAnfang_) * bild_->Pixelverhaeltnis();
    return {qRound(d.x()), qRound(d.y())};
}

// Each whole notch zooms by 2, with Strg by 2^(1/4); a touchpad's smaller
// steps add up to notches.
bool Navigation::Rad(const QWheelEvent& rad, QPointF stelle)
{
    if (zieht_)
        return true;
    winkelrest_ += rad.angleDelta().y();
    const int rasten = winkelrest_ / Rastenwinkel;
    winkelrest_ -= rasten * Rastenwinkel;
    if (rasten == 0)
        return true;
    const QPoint pixel = Bildpixel(stelle);
    const int viertel = rasten * ((rad.modifiers() & Qt::ControlModifier) ? 1 : 4);
    Bewege({pixel.x(), pixel.y(), viertel, 0, 0});
    return true;
}

// A drag is followed where its press was taken: at the picture, or at the
// window when that held its input; so the window's own record of the
// pressed widget stays right.
bool Navigation::Maus(QObject* ziel, QEvent& ereignis)
{
    const auto& maus = static_cast<const QMouseEvent&>(ereignis);
    if (zieht_) {
        if (ziel != ziehZiel_)
            return false;
        const QPointF stelle = ziel == bild_ ? maus.position() : Fensterstelle(maus.position());
        if (ereignis.type() == QEvent::MouseMove)
            Ziehe(stelle);
        else if (ereignis.type() == QEvent::MouseButtonRelease && maus.button() == Qt::MiddleButton)
            BeendeZiehen(stelle);
        return true;
    }
    if (maus.button() != Qt::MiddleButton
        || (ereignis.type() != QEvent::MouseButtonPress
            && ereignis.type() != QEvent::MouseButtonDblClick))
        return false;
    const std::optional<QPointF> stelle = StelleImBild(ziel, maus.position());
    if (!stelle)
        return false;
    fenster_.RufeSofort([this, ziel, s = *stelle] { BeginneZiehen(ziel, s); });
    return true;
}

// The arrows with Strg keep their meaning in the edits (words, the
// up-downs' steps); the shortcuts of a move do not wait for a drawing.
bool Navigation::Taste(QObject* ziel, QEvent& ereignis)
{
    if (ereignis.type() == QEvent::ShortcutOverride) {
        const auto& taste = static_cast<const QKeyEvent&>(ereignis);
        auto* edit = qobject_cast<QLineEdit*>(ziel);
        if (edit == nullptr || edit->window() != &fenster_ || !IstPfeil(taste.key())
            || taste.modifiers() != Qt::ControlModifier)
            return false;
        ereignis.accept();
        return true;
    }
    auto* aktion = qobject_cast<QAction*>(ziel);
    if (aktion == nullptr || !aktionen_.contains(aktion) || !fenster_.Beschaeftigt())
        return false;
    aktion->trigger();
    return true;
}

void Navigation::BeginneZiehen(QObject* ziel, QPointF stelle)
{
    zieht_ = true;
    ziehZiel_ = ziel;
    ziehAnfang_ = stelle;
    gezeigt_ = {};
    ziehBild_ = bild_->Bitmap();
    bild_->setUpdatesEnabled(true);
}

void Navigation::Ziehe(QPointF stelle)
{
    const QPoint d = Verschiebung(stelle);
    if (d == gezeigt_)
        return;
    gezeigt_ = d;
    bild_->SetzeBitmap(Vorschaubild(ziehBild_, {0, 0, 0, d.x(), d.y()}, Leer));
}

void Navigation::BeendeZiehen(QPointF stelle)
{
    if (!zieht_)
        return;
    zieht_ = false;
    const QPoint d = Verschiebung(stelle);
    const QImage bild = std::exchange(ziehBild_, QImage());
    if (d.isNull()) {
        bild_->SetzeBitmap(bild);
        return;
    }
    Bewege({0, 0, 0, d.x(), d.y()}, bild);
}

void Navigation::Bewege(const Fahrt& fahrt, std::optional<QImage> quelle)
{
    fenster_.RufeSofort([this, fahrt, q = std::move(quelle)] { Fahre(fahrt, q); });
}

// The bounds first (an overflow changes nothing), then the preview on
// screen at once, then the drawing as Start: now, or after the one being
// stopped has unwound.
void Navigation::Fahre(const Fahrt& fahrt, const std::optional<QImage>& quelle)
{
    const Ausgangsansicht von = Ausgang();
    const Fahrtgrenzen texte = BerechneFahrt(von.parameter, von.grenzen, bild_->Breite(),
                                             bild_->Hoehe(), fahrt, fenster_.Dezimaltrenner());
    if (!letzterZug_.isValid() || letzterZug_.elapsed() > Serienpause)
        serieEingetragen_ = false;
    letzterZug_.start();

    SchreibeGrenzen(texte);
    const std::string& trenner = fenster_.Dezimaltrenner();
    const auto zahl = [&](const std::string& t) { return fraktal::TextZuZahl(t, trenner); };
    const auto datei = [&](const std::string& t) {
        return fraktal::InDateischreibweise(t, trenner);
    };
    Ausstehend neu{
        {fenster_.Einstellungen(),
         {datei(texte.links), datei(texte.rechts), datei(texte.unten), datei(texte.oben)}},
        texte};
    neu.ansicht.parameter.links = zahl(texte.links);
    neu.ansicht.parameter.rechts = zahl(texte.rechts);
    neu.ansicht.parameter.unten = zahl(texte.unten);
    neu.ansicht.parameter.oben = zahl(texte.oben);
    ausstehend_ = std::move(neu);

    const QImage vorher = quelle ? *quelle : bild_->Bitmap();
    bild_->SetzeBitmap(Vorschaubild(vorher, fahrt, Leer));
    bild_->setUpdatesEnabled(true);
    bild_->repaint();
    fenster_.Rufe([this, vorher] { Starte(vorher); });
}

// Start as the button would; where it cannot read the controls, the old
// picture comes back. Of the starts of several moves made while one waited,
// the first draws the last move's view; the others find nothing to do.
void Navigation::Starte(const QImage& vorher)
{
    if (!ausstehend_)
        return;
    ausstehend_.reset();
    const bool vorigeEigene = std::exchange(eigeneZeichnung_, true);
    try {
        fenster_.StartClick();
    } catch (...) {
        eigeneZeichnung_ = vorigeEigene;
        bild_->SetzeBitmap(vorher);
        throw;
    }
    eigeneZeichnung_ = vorigeEigene;
}

Navigation::Ausgangsansicht Navigation::Ausgang() const
{
    if (ausstehend_ && EditsZeigen(ausstehend_->texte))
        return ausstehend_->ansicht;
    return {fenster_.Einstellungen(), fenster_.Grenzen()};
}

void Navigation::SchreibeGrenzen(const Fahrtgrenzen& texte)
{
    for (const auto& [name, text] :
         {std::pair{"linksEdit", &texte.links}, std::pair{"rechtsEdit", &texte.rechts},
          std::pair{"untenEdit", &texte.unten}, std::pair{"obenEdit", &texte.oben}}) {
        QLineEdit* edit = Edit(fenster_, name);
        edit->setText(QString::fromStdString(*text));
        edit->setCursorPosition(0);
    }
}

bool Navigation::EditsZeigen(const Fahrtgrenzen& texte) const
{
    return Edit(fenster_, "linksEdit")->text() == QString::fromStdString(texte.links)
        && Edit(fenster_, "rechtsEdit")->text() == QString::fromStdString(texte.rechts)
        && Edit(fenster_, "untenEdit")->text() == QString::fromStdString(texte.unten)
        && Edit(fenster_, "obenEdit")->text() == QString::fromStdString(texte.oben);
}
