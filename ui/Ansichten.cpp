// The window's saved views: saving and opening pictures, copy and paste,
// the history and the context menu that lists them. None of it changes a
// control's design or a handler.

#include "Unit1.h"

#include "Ansichtsdatei.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Farbbox.h"
#include "Typwahl.h"

#include "fraktal/Funktionstyp.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <array>
#include <utility>
#include <vector>

namespace {

// The one local file of a drag, if it carries exactly one.
QString GezogeneDatei(const QMimeData* daten)
{
    // Gives an empty string for no data, no URLs or more than one URL, and also for a single URL
    // that is not a local file; callers take empty to mean there is nothing to open.
    if (daten == nullptr || !daten->hasUrls() || daten->urls().size() != 1)
        return {};
    const QUrl url = daten->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// What opening a view may change, to be put back when its drawing fails.
struct Steuerzustand {
    // Each edit paired with its text at the moment of saving; the pointers are the window's own
    // children and are not owned here.
    std::vector<std::pair<QLineEdit*, QString>> texte;
    std::vector<std::pair<QCheckBox*, bool>> kreuze;
    std::vector<std::pair<Farbbox*, int>> farben;
};

// findChildren searches recursively by default, so every line edit, check box and Farbbox at any
// depth below the window is saved, including those inside the group boxes.
Steuerzustand SichereSteuerelemente(const QWidget& fenster)
{
    Steuerzustand z;
    for (QLineEdit* e : fenster.findChildren<QLineEdit*>())
        z.texte.emplace_back(e, e->text());
    for (QCheckBox* k : fenster.findChildren<QCheckBox*>())
        z.kreuze.emplace_back(k, k->isChecked());
    for (Farbbox* f : fenster.findChildren<Farbbox*>())
        z.farben.emplace_back(f, f->currentIndex());
    return z;
}

// The colour boxes are restored with setCurrentIndex, which does not emit activated, so the colour
// handlers connected in Verbinde do not run and parameter_ must be put back separately, as
// ZeichneAnsicht does.
void StelleWiederHer(const Steuerzustand& z)
{
    for (const auto& [e, text] : z.texte) {
        e->setText(text);
        // Puts the cursor at the start so a long number shows its sign and leading digits, as
        // SchreibeAnsicht does.
        e->setCursorPosition(0);
    }
    for (const auto& [k, an] : z.kreuze)
        k->setChecked(an);
    for (const auto& [f, index] : z.farben)
        f->setCurrentIndex(index);
}

// The exception is meant to reach a Behandle further up, which turns its message into an error
// box.
[[noreturn]] void KeinBild() { throw Dateifehler("Es ist noch kein Bild fertig gezeichnet"); }

} // namespace

void TGrafik_Test::ErzeugeAnsichtsaktionen()
{
    // Presses on the picture are the zoom; its menu would open with them.
    formular_.Bild->setContextMenuPolicy(Qt::PreventContextMenu);
    // The window takes drops itself; dragEnterEvent then decides for each drag whether to accept
    // it.
    setAcceptDrops(true);
    // The filter goes on the window and on each child that exists now, so eventFilter sees back
    // and forward presses wherever they land; widgets created after this call get no filter.
    installEventFilter(this);
    for (QWidget* element : findChildren<QWidget*>())
        element->installEventFilter(this);
    // With no known pictures folder the location is an empty string, whose QFileInfo is no
    // directory, so the home folder is used instead.
    const QString pfad = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ordner_ = QFileInfo(pfad).isDir() ? pfad : QDir::homePath();

    kontextmenue_ = new QMenu(this);
    kontextmenue_->setObjectName(QStringLiteral("Kontextmenue"));
    // Each entry makes a window-level action through Aktion and also lists it in the menu, so its
    // shortcut works while the menu is closed.
    const auto eintrag = [this](const char* name, const char* text, const QKeySequence& taste,
                                void (TGrafik_Test::*handler)()) {
        kontextmenue_->addAction(Aktion(name, QString::fromUtf8(text), taste, handler));
    };
    eintrag("BildSpeichern", "Bild speichern …", QKeySequence(Qt::CTRL | Qt::Key_S),
            &TGrafik_Test::BildSpeichernDialog);
    eintrag("AnsichtOeffnen", "Ansicht öffnen …", QKeySequence(Qt::CTRL | Qt::Key_O),
            &TGrafik_Test::AnsichtOeffnenDialog);
    kontextmenue_->addSeparator();
    eintrag("Kopieren", "Bild und Ansicht kopieren", QKeySequence(Qt::CTRL | Qt::Key_C),
            &TGrafik_Test::KopiereBildUndAnsicht);
    eintrag("Einfuegen", "Ansicht einfügen", QKeySequence(Qt::CTRL | Qt::Key_V),
            &TGrafik_Test::FuegeAnsichtEin);
    kontextmenue_->addSeparator();
    eintrag("VorigeAnsicht", "Vorige Ansicht", QKeySequence(Qt::ALT | Qt::Key_Left),
            &TGrafik_Test::VorigeAnsicht);
    eintrag("NaechsteAnsicht", "Nächste Ansicht", QKeySequence(Qt::ALT | Qt::Key_Right),
            &TGrafik_Test::NaechsteAnsicht);
    // Puts the entries into the state that ansicht_ and verlauf_ describe at this point.
    AktualisiereAktionen();
}

// The name becomes the action's object name, by which AktualisiereAktionen finds it again, so both
// places must use the same names. The handler runs inside Behandle, so an exception it throws is
// shown in a box, and adding the action to the window makes its shortcut active for the whole
// window.
QAction* TGrafik_Test::Aktion(const char* name, const QString& text, const QKeySequence& taste,
                              void (TGrafik_Test::*handler)())
{
    auto* aktion = new QAction(text, this);
    aktion->setObjectName(QString::fromLatin1(name));
    aktion->setShortcut(taste);
    connect(aktion, &QAction::triggered, this,
            [this, handler] { Behandle([&] { (this->*handler)(); }); });
    addAction(aktion);
    return aktion;
}

void TGrafik_Test::AktualisiereAktionen()
{
    // Searches direct children only; every action made by Aktion has the window as parent, so each
    // name used below must have been created in ErzeugeAnsichtsaktionen.
    const auto aktion = [this](const char* name) {
        return findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    // Saving and copying need a finished drawing, which ZeichnungGelungen records in ansicht_.
    aktion("BildSpeichern")->setEnabled(ansicht_.has_value());
    aktion("Kopieren")->setEnabled(ansicht_.has_value());
    aktion("VorigeAnsicht")->setEnabled(verlauf_.KannZurueck());
    aktion("NaechsteAnsicht")->setEnabled(verlauf_.KannVor());
}

// The bounds and itermax are copied as text, converted only from the locale's decimal separator to
// the file notation, and are not parsed into numbers here; the colours come from parameter_ and
// typ is handed to FunktionstypAusNummer.
fraktal::Ansicht TGrafik_Test::GeleseneAnsicht(std::int32_t typ) const
{
    const Formular& f = formular_;
    const auto datei = [this](const QLineEdit* edit) {
        return fraktal::InDateischreibweise(edit->text().toStdString(), dezimaltrenner_);
    };
    const fraktal::Zeichenparameter& p = parameter_;
    fraktal::Ansicht a;
    a.typ = fraktal::FunktionstypAusNummer(typ);
    a.links = datei(f.linksEdit);
    a.rechts = datei(f.rechtsEdit);
    a.unten = datei(f.untenEdit);
    a.oben = datei(f.obenEdit);
    a.itermax = datei(f.itermaxEdit);
    a.farben = p.farben;
    return a;
}

// The view is written into the controls and Start is clicked, whose handler runs inside this call,
// so the drawing is done by the time it returns.
void TGrafik_Test::SchreibeAnsicht(const fraktal::Ansicht& a)
{
    Formular& f = formular_;
    const std::array<QCheckBox*, Typkaestchen> boxen{f.Grad2Box, f.Grad3Box, f.Grad4Box,
                                                     f.Grad5Box, f.Grad6Box, f.ExpoBox};
    const auto typ = static_cast<std::size_t>(a.typ);
    // Box i is checked exactly when i + 1 equals the type number, so type 1 checks Grad2Box and
    // unchecks the rest; a number outside 1 to Typkaestchen leaves every box unchecked.
    for (std::size_t i = 0; i < Typkaestchen; ++i)
        boxen[i]->setChecked(i + 1 == typ);
    const auto edit = [this](QLineEdit* e, const std::string& text) {
        e->setText(QString::fromStdString(fraktal::InEditschreibweise(text, dezimaltrenner_)));
        e->setCursorPosition(0);
    };
    edit(f.linksEdit, a.links);
    edit(f.rechtsEdit, a.rechts);
    edit(f.untenEdit, a.unten);
    edit(f.obenEdit, a.oben);
    edit(f.itermaxEdit, a.itermax);

    fraktal::Zeichenparameter& p = parameter_;
    // The colours go into parameter_ first and are then mirrored into the edits and colour boxes,
    // which the user would otherwise still see at their old values.
    p.farben = a.farben;
    f.HoehenlinienEdit->setText(QString::number(p.farben.Hoehenlinien));
    f.Bereich1Edit->setText(QString::number(p.farben.Bereich1));
    f.Bereich2Edit->setText(QString::number(p.farben.Bereich2));
    f.Bereich3Edit->setText(QString::number(p.farben.Bereich3));
    f.ColorBox1->WaehleFarbe(p.farben.Bereich1Farbe);
    f.ColorBox2->WaehleFarbe(p.farben.Bereich2Farbe);
    f.ColorBox3->WaehleFarbe(p.farben.Bereich3Farbe);
    f.Farbe1ColorBox->WaehleFarbe(p.farben.Farbe1);
    f.Farbe2ColorBox->WaehleFarbe(p.farben.Farbe2);
    // ZeichneAnsicht depends on this click happening here to tell success from failure.
    f.Start->click();
}

void TGrafik_Test::ZeichneAnsicht(const fraktal::Ansicht& ansicht)
{
    // Saves every control, the drawing parameters and the current picture before anything is
    // written, because SchreibeAnsicht changes all three.
    const Steuerzustand steuerelemente = SichereSteuerelemente(*this);
    const fraktal::Zeichenparameter einstellungen = parameter_;
    const QImage bild = formular_.Bild->Bitmap();
    const std::size_t vorher = gelungen_;
    SchreibeAnsicht(ansicht);
    // ZeichnungGelungen counts gelungen_ up on each finished drawing; with 4 before, a success
    // leaves 5 and the new state stays, while a failed drawing, caught by Behandle inside Start's
    // handler, leaves 4 and everything is put back.
    if (gelungen_ != vorher)
        return;
    StelleWiederHer(steuerelemente);
    parameter_ = einstellungen;
    formular_.Bild->SetzeBitmap(bild);
}

// Runs when a drawing has finished; it keeps the view and a copy of the picture, which saving and
// copying use later.
void TGrafik_Test::ZeichnungGelungen(const fraktal::Ansicht& ansicht)
{
    ++gelungen_;
    ansicht_ = ansicht;
    gezeichnet_ = formular_.Bild->Bitmap();
    // While Blaettere steps through the history, schrittZiel_ is set and only the existing entry
    // is marked as current; any other drawing adds the view as a new entry.
    if (schrittZiel_)
        verlauf_.Markiere(*schrittZiel_);
    else
        verlauf_.Neu(ansicht);
    AktualisiereAktionen();
}

void TGrafik_Test::OeffneDatei(const QString& pfad)
{
    Behandle([&] {
        // The file is read first, so a file that cannot be read throws before ordner_ or any
        // control changes.
        const fraktal::Ansicht ansicht = LiesAnsichtsdatei(pfad);
        // The folder is remembered before drawing, so the next dialog opens there even if the
        // drawing then fails.
        ordner_ = QFileInfo(pfad).absolutePath();
        ZeichneAnsicht(ansicht);
    });
}

void TGrafik_Test::SpeichereBildUnter(const QString& pfad)
{
    Behandle([&] {
        if (!ansicht_)
            KeinBild();
        // Saves gezeichnet_, the picture of the last finished drawing, not what the picture field
        // shows now, which may carry a zoom frame drawn by P1.
        SpeichereBild(pfad, gezeichnet_, *ansicht_);
        ordner_ = QFileInfo(pfad).absolutePath();
    });
}

void TGrafik_Test::BildSpeichernDialog()
{
    // Called through an action, so this exception reaches Behandle and becomes an error box.
    if (!ansicht_)
        KeinBild();
    QFileDialog dialog(this, QStringLiteral("Bild speichern"), ordner_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(Bildfilter());
    // The suffix is added only when the typed name has none.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(Vorschlagsname(*ansicht_, dezimaltrenner_));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SpeichereBildUnter(dialog.selectedFiles().front());
}

void TGrafik_Test::AnsichtOeffnenDialog()
{
    QFileDialog dialog(this, QStringLiteral("Ansicht öffnen"), ordner_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only an existing file can be accepted, so OeffneDatei is never handed a new name.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Bilder und Ansichten (*.png *.txt *.ansicht)"),
                           QStringLiteral("Alle Dateien (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OeffneDatei(dialog.selectedFiles().front());
}

void TGrafik_Test::KopiereBildUndAnsicht()
{
    if (!ansicht_)
        KeinBild();
    // Text and picture travel in one QMimeData; the clipboard takes ownership of it, hence
    // release, and the unique_ptr frees it if filling it throws first.
    auto daten = std::make_unique<QMimeData>();
    daten->setText(QString::fromStdString(fraktal::AnsichtZuText(*ansicht_)));
    daten->setImageData(gezeichnet_);
    QGuiApplication::clipboard()->setMimeData(daten.release());
}

void TGrafik_Test::FuegeAnsichtEin()
{
    const QString text = QGuiApplication::clipboard()->text();
    // An empty clipboard text throws before any control changes; a text that is not a view throws
    // from TextZuAnsicht, also before ZeichneAnsicht.
    if (text.isEmpty())
        throw fraktal::Ansichtsfehler("Die Zwischenablage enthält keinen Text und damit keine "
                                      "Ansicht");
    ZeichneAnsicht(
        fraktal::TextZuAnsicht(text.toStdString(), fraktal::Ansichtsquelle::Zwischenablage));
}

void TGrafik_Test::VorigeAnsicht()
{
    // The check makes a press with nothing to go back to do nothing, so the position never steps
    // below the first entry.
    if (verlauf_.KannZurueck())
        Blaettere(verlauf_.Position() - 1);
}

void TGrafik_Test::NaechsteAnsicht()
{
    if (verlauf_.KannVor())
        Blaettere(verlauf_.Position() + 1);
}

void TGrafik_Test::Blaettere(std::size_t ziel)
{
    // schrittZiel_ is reset on every path, including exceptions, so a later drawing adds a new
    // history entry again instead of marking this one.
    schrittZiel_ = ziel;
    try {
        ZeichneAnsicht(verlauf_.Eintrag(ziel));
    } catch (...) {
        schrittZiel_.reset();
        throw;
    }
    schrittZiel_.reset();
}

void TGrafik_Test::contextMenuEvent(QContextMenuEvent* ereignis)
{
    // The picture never sends this event because of PreventContextMenu, so the menu opens only on
    // the rest of the window.
    kontextmenue_->popup(ereignis->globalPos());
}

void TGrafik_Test::dragEnterEvent(QDragEnterEvent* ereignis)
{
    // Accepting only drags that carry one local file makes the drop cursor refuse everything else.
    if (!GezogeneDatei(ereignis->mimeData()).isEmpty())
        ereignis->acceptProposedAction();
}

void TGrafik_Test::dropEvent(QDropEvent* ereignis)
{
    const QString datei = GezogeneDatei(ereignis->mimeData());
    // A drop without a usable file is not accepted and opens nothing.
    if (datei.isEmpty())
        return;
    // datei is captured by value because the event is gone when the timer fires; with the window
    // as context the call is dropped if the window no longer exists.
    ereignis->acceptProposedAction();
    // Opened once the drop is over: the drag source waits while a box of
    // ours would be open.
    QTimer::singleShot(0, this, [this, datei] { OeffneDatei(datei); });
}

// The mouse's back and forward buttons step through the history wherever
// they are pressed in the window, the picture included.
bool TGrafik_Test::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Only mouse presses are looked at; every other event goes on to the base filter unchanged.
    if (ereignis->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(objekt, ereignis);
    // The cast is valid because the type was checked to be a mouse press.
    const auto knopf = static_cast<QMouseEvent*>(ereignis)->button();
    if (knopf == Qt::BackButton)
        Behandle([this] { VorigeAnsicht(); });
    else if (knopf == Qt::ForwardButton)
        Behandle([this] { NaechsteAnsicht(); });
    else
        return QWidget::eventFilter(objekt, ereignis);
    // Returning true consumes the back or forward press, so the widget under the mouse never
    // receives it.
    return true;
}
