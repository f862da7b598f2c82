/*
 * Adds view handling to the window as its child: a context menu with shortcuts for saving,
 * opening, copying, pasting, history steps and the view dialog, plus drag and drop of one file and
 * the mouse's back and forward buttons. The window's Gezeichnet signal feeds Gezeichnet, which
 * keeps the last view and picture and updates the history verlauf_. Triggered actions run through
 * the window's Rufe, so while a drawing runs they wait their turn. A drawing request that comes
 * back Wartet queues itself again through Rufe. schrittZiel_ is set only while Blaettere draws,
 * which lets Gezeichnet tell a history step apart from a new view.
 */
#include "Ansichtsverwaltung.h"

#include "Ansichtsdatei.h"
#include "Ansichtsdialog.h"
#include "Navigation.h"
#include "Schwellenschalter.h"
#include "Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

// The one local file of a drag, if it carries exactly one.
QString GezogeneDatei(const QMimeData* daten)
{
    // A missing object, a drag without URLs, or one with several URLs gives an empty string, and
    // so does a URL that is not local. Ziehen then leaves the event alone.
    if (daten == nullptr || !daten->hasUrls() || daten->urls().size() != 1)
        return {};
    const QUrl url = daten->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Thrown inside a window handler, so the window's error box shows the text.
[[noreturn]] void KeinBild() { throw Dateifehler("Es ist noch kein Bild fertig gezeichnet"); }

} // namespace

Ansichtsverwaltung::Ansichtsverwaltung(TGrafik_Test& fenster) : QObject(&fenster), fenster_(fenster)
{
    connect(&fenster_, &TGrafik_Test::Gezeichnet, this, &Ansichtsverwaltung::Gezeichnet);
    fenster_.setAcceptDrops(true);
    fenster_.installEventFilter(this);
    // Only widgets that exist at this point get the filter.
    for (QWidget* element : fenster_.findChildren<QWidget*>())
        element->installEventFilter(this);
    const QString pfad = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home directory when the pictures location is not an existing directory.
    ordner_ = QFileInfo(pfad).isDir() ? pfad : QDir::homePath();

    kontextmenue_ = new QMenu(&fenster_);
    kontextmenue_->setObjectName(QStringLiteral("Kontextmenue"));
    const auto eintrag = [this](const char* name, const char* text, const QKeySequence& taste,
                                void (Ansichtsverwaltung::*handler)()) {
        QAction* aktion = Aktion(name, QString::fromUtf8(text), taste, handler);
        kontextmenue_->addAction(aktion);
        return aktion;
    };
    // The actions kept in members are the ones AktualisiereAktionen switches; the others stay
    // enabled.
    speichern_ = eintrag("BildSpeichern", "Bild speichern …", QKeySequence(Qt::CTRL | Qt::Key_S),
                         &Ansichtsverwaltung::BildSpeichernDialog);
    eintrag("AnsichtOeffnen", "Ansicht öffnen …", QKeySequence(Qt::CTRL | Qt::Key_O),
            &Ansichtsverwaltung::AnsichtOeffnenDialog);
    kontextmenue_->addSeparator();
    kopieren_ = eintrag("Kopieren", "Bild und Ansicht kopieren", QKeySequence(Qt::CTRL | Qt::Key_C),
                        &Ansichtsverwaltung::KopiereBildUndAnsicht);
    eintrag("Einfuegen", "Ansicht einfügen", QKeySequence(Qt::CTRL | Qt::Key_V),
            &Ansichtsverwaltung::FuegeAnsichtEin);
    kontextmenue_->addSeparator();
    zurueck_ = eintrag("VorigeAnsicht", "Vorige Ansicht", QKeySequence(Qt::ALT | Qt::Key_Left),
                       &Ansichtsverwaltung::VorigeAnsicht);
    vor_ = eintrag("NaechsteAnsicht", "Nächste Ansicht", QKeySequence(Qt::ALT | Qt::Key_Right),
                   &Ansichtsverwaltung::NaechsteAnsicht);
    navigation_ = new Navigation(fenster_);
    kontextmenue_->addSeparator();
    kontextmenue_->addActions(navigation_->Aktionen());
    kontextmenue_->addSeparator();
    eintrag("Ansicht", "Ansicht …", QKeySequence(Qt::CTRL | Qt::Key_I),
            &Ansichtsverwaltung::AnsichtDialog);
    new Schwellenschalter(fenster_, *kontextmenue_);
    // Sets the initial states; save and copy start disabled because ansicht_ is still empty.
    AktualisiereAktionen();
}

// The window's shortcuts: added to the window, so that its input buffer
// holds them during a drawing; triggered, they run as the window's handlers.
QAction* Ansichtsverwaltung::Aktion(const char* name, const QString& text,
                                    const QKeySequence& taste,
                                    void (Ansichtsverwaltung::*handler)())
{
    auto* aktion = new QAction(text, this);
    aktion->setObjectName(QString::fromLatin1(name));
    aktion->setShortcut(taste);
    // The trigger does not call the handler directly but passes it to Rufe. During a drawing it is
    // held until the drawing ends, and an exception it throws reaches the error box.
    connect(aktion, &QAction::triggered, this,
            [this, handler] { fenster_.Rufe([this, handler] { (this->*handler)(); }); });
    // Added to the window as well as to the menu, so the shortcut works while the menu is closed.
    fenster_.addAction(aktion);
    return aktion;
}

void Ansichtsverwaltung::AktualisiereAktionen()
{
    speichern_->setEnabled(ansicht_.has_value());
    kopieren_->setEnabled(ansicht_.has_value());
    zurueck_->setEnabled(verlauf_.KannZurueck());
    vor_->setEnabled(verlauf_.KannVor());
}

void Ansichtsverwaltung::Gezeichnet(const fraktal::Ansicht& ansicht, const QImage& bild)
{
    ansicht_ = ansicht;
    gezeichnet_ = bild;
    // Three cases. While Blaettere draws, schrittZiel_ is set and the entry stepped to is only
    // marked. Otherwise the current entry is replaced when the navigation asks for that. In every
    // other case a new entry is added.
    const bool ersetzen = navigation_->ErsetztEintrag();
    if (schrittZiel_)
        verlauf_.Markiere(*schrittZiel_);
    else if (ersetzen)
        verlauf_.Ersetze(ansicht);
    else
        verlauf_.Neu(ansicht);
    AktualisiereAktionen();
}

// Called as a handler of the window, so the window is not busy; should it
// be, the drawing waits its turn.
void Ansichtsverwaltung::Zeichne(const fraktal::Ansicht& ansicht)
{
    // Wartet means the window could not draw now. The same view, captured by copy, is tried again
    // in its turn.
    if (fenster_.ZeichneAnsicht(ansicht) == TGrafik_Test::Zeichenausgang::Wartet)
        fenster_.Rufe([this, ansicht] { Zeichne(ansicht); });
}

void Ansichtsverwaltung::OeffneDatei(const QString& pfad)
{
    fenster_.Rufe([this, pfad] {
        // If reading throws, ordner_ keeps its value and nothing is drawn.
        const fraktal::Ansicht ansicht = LiesAnsichtsdatei(pfad);
        ordner_ = QFileInfo(pfad).absolutePath();
        Zeichne(ansicht);
    });
}

void Ansichtsverwaltung::SpeichereBildUnter(const QString& pfad)
{
    fenster_.Rufe([this, pfad] {
        if (!ansicht_)
            KeinBild();
        SpeichereBild(pfad, gezeichnet_, *ansicht_);
        // The folder is remembered only after the save succeeded.
        ordner_ = QFileInfo(pfad).absolutePath();
    });
}

void Ansichtsverwaltung::BildSpeichernDialog()
{
    if (!ansicht_)
        KeinBild();
    QFileDialog dialog(&fenster_, QStringLiteral("Bild speichern"), ordner_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(Bildfilter());
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The proposed file name is built from the current view and the decimal separator.
    dialog.selectFile(Vorschlagsname(*ansicht_, fenster_.Dezimaltrenner()));
    // Cancelling, or an empty selection, does nothing. Saving goes through SpeichereBildUnter and
    // so through Rufe.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SpeichereBildUnter(dialog.selectedFiles().front());
}

void Ansichtsverwaltung::AnsichtOeffnenDialog()
{
    QFileDialog dialog(&fenster_, QStringLiteral("Ansicht öffnen"), ordner_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Bilder und Ansichten (*.png *.txt *.ansicht)"),
                           QStringLiteral("Alle Dateien (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OeffneDatei(dialog.selectedFiles().front());
}

void Ansichtsverwaltung::KopiereBildUndAnsicht()
{
    if (!ansicht_)
        KeinBild();
    // Text and image travel in one object. Release hands ownership to the clipboard, which keeps
    // it.
    auto daten = std::make_unique<QMimeData>();
    daten->setText(QString::fromStdString(fraktal::AnsichtZuText(*ansicht_)));
    daten->setImageData(gezeichnet_);
    QGuiApplication::clipboard()->setMimeData(daten.release());
}

void Ansichtsverwaltung::FuegeAnsichtEin()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        throw fraktal::Ansichtsfehler("Die Zwischenablage enthält keinen Text und damit keine "
                                      "Ansicht");
    // TextZuAnsicht may throw for text that is no view; that error reaches the error box.
    Zeichne(fraktal::TextZuAnsicht(text.toStdString(), fraktal::Ansichtsquelle::Zwischenablage));
}

// The dialog's OK draws through the window; it closes once that drawing
// has finished, or when Beenden during it closes the window.
void Ansichtsverwaltung::AnsichtDialog()
{
    const auto zeichne = [this](const TGrafik_Test::Grenzeingaben& texte) {
        // Visibility is taken before drawing. When the window was visible and is hidden
        // afterwards, Beenden closed it during the drawing, and the dialog counts as done.
        const bool sichtbar = fenster_.isVisible();
        const bool fertig = fenster_.ZeichneGrenzen(texte) == TGrafik_Test::Zeichenausgang::Fertig;
        return fertig || (sichtbar && !fenster_.isVisible());
    };
    Ansichtsdialog dialog(fenster_, fenster_.Eingabegrenzen(), fenster_.Bildgroesse(),
                          fenster_.Dezimaltrenner(), zeichne);
    dialog.exec();
}

void Ansichtsverwaltung::VorigeAnsicht()
{
    // KannZurueck guards the subtraction, so a position of 0 never wraps around.
    if (verlauf_.KannZurueck())
        Blaettere(verlauf_.Position() - 1);
}

void Ansichtsverwaltung::NaechsteAnsicht()
{
    if (verlauf_.KannVor())
        Blaettere(verlauf_.Position() + 1);
}

void Ansichtsverwaltung::Blaettere(std::size_t ziel)
{
    schrittZiel_ = ziel;
    const TGrafik_Test::Zeichenausgang ausgang = fenster_.ZeichneAnsicht(verlauf_.Eintrag(ziel));
    // Reset right after the call, so only the drawing of this step marks an entry. A later drawing
    // adds or replaces one.
    schrittZiel_.reset();
    // A step that has to wait is retried later with the same target index.
    if (ausgang == TGrafik_Test::Zeichenausgang::Wartet)
        fenster_.Rufe([this, ziel] { Blaettere(ziel); });
}

bool Ansichtsverwaltung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Any other event, and any event a helper declines, goes on to its object unchanged.
    switch (ereignis->type()) {
    case QEvent::ContextMenu:
        return Kontextmenue(objekt, *ereignis);
    case QEvent::DragEnter:
    case QEvent::Drop:
        return Ziehen(objekt, *ereignis);
    case QEvent::MouseButtonPress:
        return Maustasten(*ereignis);
    default:
        return false;
    }
}

// A context menu event that no control took reaches the window.
bool Ansichtsverwaltung::Kontextmenue(QObject* objekt, QEvent& ereignis)
{
    // Only events that reach the window itself open the menu; a control's own context menu event
    // passes through.
    if (objekt != &fenster_)
        return false;
    kontextmenue_->popup(static_cast<QContextMenuEvent&>(ereignis).globalPos());
    return true;
}

bool Ansichtsverwaltung::Ziehen(QObject* objekt, QEvent& ereignis)
{
    if (objekt != &fenster_)
        return false;
    auto& ziehen = static_cast<QDropEvent&>(ereignis);
    const QString datei = GezogeneDatei(ziehen.mimeData());
    if (datei.isEmpty())
        return false;
    // Both DragEnter and Drop are accepted for a single local file, but only Drop opens it.
    ziehen.acceptProposedAction();
    // Opened once the drop is over: the drag source waits while a box of
    // ours would be open.
    if (ereignis.type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this, datei] { OeffneDatei(datei); });
    return true;
}

// The mouse's back and forward buttons step through the history wherever
// they are pressed in the window, the picture included.
bool Ansichtsverwaltung::Maustasten(QEvent& ereignis)
{
    const auto knopf = static_cast<QMouseEvent&>(ereignis).button();
    // Back and forward presses are consumed, and the step runs through Rufe; other buttons pass
    // through.
    if (knopf == Qt::BackButton)
        fenster_.Rufe([this] { VorigeAnsicht(); });
    else if (knopf == Qt::ForwardButton)
        fenster_.Rufe([this] { NaechsteAnsicht(); });
    else
        return false;
    return true;
}
