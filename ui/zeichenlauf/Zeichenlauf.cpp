#include "Zeichenlauf.h"

#include "Bildfeld.h"

#include "fraktal/Bildzeichnen.h"
#include "fraktal/Fehler.h"
#include "fraktal/Referenzvorrat.h"
#include "fraktal/Zeichenauftrag.h"
#include "fraktal/Zeichnen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QWidget>

#include <utility>

namespace {

// The news that drawing nummer has ended. Made on this thread and only
// posted by the drawing's thread, so that the two share nothing but Qt's
// event queue.
class Endemeldung final : public QEvent {
public:
    static QEvent::Type Art()
    {
        static const auto art = static_cast<QEvent::Type>(QEvent::registerEventType());
        return art;
    }

    explicit Endemeldung(std::uint64_t n) : QEvent(Art()), nummer(n) { }

    const std::uint64_t nummer;
};

// m:ss, or h:mm:ss from an hour on.
QString Dauertext(qint64 ms)
{
    const qint64 s = (ms + 500) / 1000;
    const auto zwei = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(zwei(s / 60 % 60), zwei(s % 60));
    return QStringLiteral("%1:%2").arg(s / 60).arg(zwei(s % 60));
}

// For a view the deep renderer draws: its width and the digits it computes
// with, as a line of its own; empty for the others.
QString Tiefentext(const fraktal::Grenztexte& grenzen, int breite, int hoehe,
                   const std::string& dezimaltrenner)
{
    try {
        if (fraktal::RasterGenau(grenzen, breite, hoehe))
            return {};
        const fraktal::Tiefansicht ansicht(grenzen, breite, hoehe);
        return QStringLiteral("Tiefe: Breite %1, gerechnet mit %2 Stellen\n")
            .arg(QString::fromStdString(ansicht.Breitentext(dezimaltrenner)))
            .arg(ansicht.Stellen());
    } catch (const fraktal::Fehler&) {
        // A bound the drawing itself refuses; it says so.
        return {};
    }
}

} // namespace

Zeichenlauf::Zeichenlauf(QWidget& fenster, fraktal::Zeichenwerk& werk, Zeitplan plan)
    : fenster_(fenster)
    , werk_(werk)
    , plan_(plan)
    , vorrat_(std::make_shared<fraktal::Referenzvorrat>())
{
    takt_.setInterval(plan_.takt);
    connect(&takt_, &QTimer::timeout, this, &Zeichenlauf::Takt);
}

Zeichenlauf::Zeichenlauf(QWidget& fenster, fraktal::Zeichenwerk& werk)
    : Zeichenlauf(fenster, werk, Zeitplan{})
{
}

Zeichenlauf::~Zeichenlauf() = default;

Zeichenlauf::Ausgang Zeichenlauf::Zeichne(const fraktal::Zeichenparameter& p,
                                          fraktal::Funktionstyp typ, Bildfeld& bild)
{
    tiefe_.clear();
    return Laufe(
        [p, typ](fraktal::Pixelziel& ziel, fraktal::Zeichenwerk& werk, std::stop_token halt) {
            fraktal::Zeichnen(p, typ, ziel, werk, std::move(halt));
        },
        bild);
}

Zeichenlauf::Ausgang Zeichenlauf::Zeichne(const fraktal::Zeichenparameter& p,
                                          const fraktal::Grenztexte& grenzen,
                                          fraktal::Funktionstyp typ, Bildfeld& bild,
                                          const std::string& dezimaltrenner)
{
    tiefe_ = Tiefentext(grenzen, bild.Breite(), bild.Hoehe(), dezimaltrenner);
    // The store goes with the drawing, which may end after this run.
    return Laufe(
        [p, grenzen, typ, vorrat = vorrat_](fraktal::Pixelziel& ziel, fraktal::Zeichenwerk& werk,
                                            std::stop_token halt) {
            fraktal::ZeichneBild(p, grenzen, typ, ziel, werk, std::move(halt), vorrat.get());
        },
        bild);
}

Zeichenlauf::Ausgang Zeichenlauf::Laufe(fraktal::Zeichenauftrag::Zeichnung zeichnung,
                                        Bildfeld& bild)
{
    const std::uint64_t nummer = ++nummer_;
    anzahlen_ = {};
    auto meldung = std::make_unique<Endemeldung>(nummer);
    // Called once on the drawing's thread: hands the news over to this one.
    auto beendet = [this, m = meldung.get()] { QCoreApplication::postEvent(this, m); };
    auftrag_ = std::make_unique<fraktal::Zeichenauftrag>(std::move(zeichnung), bild.Breite(),
                                                         bild.Hoehe(), werk_, std::move(beendet));
    meldung.release(); // the event queue's from the post on
    bild_ = &bild;
    // Written from the start, shown only once the drawing proves long (or
    // at its end): so the writes overlap the computing.
    bild.setUpdatesEnabled(false);
    ausgang_ = Ausgang::Fertig;
    uhr_.start();
    takt_.start();
    QEventLoop schleife;
    schleife_ = &schleife;
    schleife.exec();

    schleife_ = nullptr;
    takt_.stop();
    dialog_.reset();
    ZeigeBild();
    bild_ = nullptr;
    std::unique_ptr<fraktal::Zeichenauftrag> auftrag = std::move(auftrag_);
    // The loop also ends when the application quits; that stops the drawing.
    if (ausgang_ == Ausgang::Abgebrochen || !auftrag->Beendet()) {
        auftrag->Abbrechen();
        if (!auftrag->Beendet())
            nachlauf_.push_back(std::move(auftrag));
        return Ausgang::Abgebrochen;
    }
    auftrag->PruefeFehler();
    anzahlen_ = auftrag->NimmAnzahlen();
    return Ausgang::Fertig;
}

bool Zeichenlauf::event(QEvent* ereignis)
{
    if (ereignis->type() != Endemeldung::Art())
        return QObject::event(ereignis);
    Beendet(static_cast<const Endemeldung*>(ereignis)->nummer);
    return true;
}

void Zeichenlauf::Abbrechen()
{
    if (!auftrag_ || schleife_ == nullptr)
        return;
    auftrag_->Abbrechen();
    Uebertrage();
    // Until the loop has ended, no tick writes the last rows over what a
    // handler puts into the picture meanwhile.
    takt_.stop();
    Beende(Ausgang::Abgebrochen);
}

void Zeichenlauf::Beende(Ausgang ausgang)
{
    ausgang_ = ausgang;
    if (schleife_ != nullptr)
        schleife_->quit();
}

void Zeichenlauf::Beendet(std::uint64_t nummer)
{
    if (nummer == nummer_ && auftrag_ && ausgang_ == Ausgang::Fertig) {
        Uebertrage();
        Beende(Ausgang::Fertig);
    }
    RaeumeNachlauf();
}

void Zeichenlauf::RaeumeNachlauf()
{
    nachlauf_.remove_if([](const auto& a) { return a->Beendet(); });
}

void Zeichenlauf::Uebertrage()
{
    if (auftrag_ && bild_ != nullptr)
        auftrag_->Uebertrage(*bild_);
}

// Enabling the repaints again repaints the picture.
void Zeichenlauf::ZeigeBild()
{
    if (bild_ != nullptr && !bild_->updatesEnabled())
        bild_->setUpdatesEnabled(true);
}

void Zeichenlauf::Takt()
{
    Uebertrage();
    const auto bisher = std::chrono::milliseconds(uhr_.elapsed());
    if (bisher >= plan_.sofort)
        ZeigeBild();
    if (bisher >= plan_.dialog)
        ZeigeFortschritt();
}

void Zeichenlauf::ZeigeFortschritt()
{
    if (!auftrag_)
        return;
    const int zeilen = auftrag_->Hoehe();
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(&fenster_);
        dialog_->setWindowTitle(QCoreApplication::applicationName());
        dialog_->setCancelButtonText(QStringLiteral("Abbrechen"));
        dialog_->setRange(0, zeilen);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        // Not modal for Qt: the main window's input is held by the window
        // itself, and its quit and close buttons must still reach it.
        dialog_->setWindowModality(Qt::NonModal);
        connect(dialog_.get(), &QProgressDialog::canceled, this, [this] {
            Abbrechen();
            emit VomBenutzerAbgebrochen();
        });
    }
    const int fertig = auftrag_->FertigeZeilen();
    const qint64 bisher = uhr_.elapsed();
    const QString rest = fertig > 0
        ? QStringLiteral("noch etwa %1").arg(Dauertext(bisher * (zeilen - fertig) / fertig))
        : QStringLiteral("Restzeit wird geschätzt");
    dialog_->setLabelText(QStringLiteral("Bild wird gezeichnet …\n%5\nZeile %1 von %2\n"
                                         "bisher %3, %4")
                              .arg(fertig)
                              .arg(zeilen)
                              .arg(Dauertext(bisher), rest, tiefe_));
    dialog_->setValue(fertig);
    if (!dialog_->isVisible())
        dialog_->show();
}
