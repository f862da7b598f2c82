/*
 * Implements the main window. The constructor builds the form, the drawing run, the input buffer
 * and the connections, then runs FormCreate, which presses Start. Every control handler goes
 * through Rufe, which queues it in the Eingabepuffer while a drawing runs or held input is
 * pending; HandlerBeendet schedules the release of held input once the outermost handler ends.
 * StartClick reads the controls into parameter_ and grenzen_ and calls Zeichne, which either
 * recolours from the Farbvorrat or runs the Zeichenlauf under a busy cursor and input lock. On
 * success Zeichne emits Gezeichnet. ZeichneAnsicht and ZeichneGrenzen write the controls first and
 * put everything back when the drawing does not finish.
 */
#include "Unit1.h"

#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Eingabepuffer.h"
#include "Farbbox.h"
#include "Fensterlage.h"
#include "Hilfetexte.h"
#include "Typwahl.h"
#include "Zeichenlauf.h"

#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zahltext.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/Zeichnen.h"
#include "fraktal/Zoom.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <array>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

namespace {

// The mouse pointer shows a busy cursor over the window and all its
// controls while it lives; other windows (the progress dialog) keep theirs.
class Wartecursor {
public:
    // Only children that carry their own cursor (WA_SetCursor) are changed and remembered; the
    // others inherit the wait cursor from the window.
    explicit Wartecursor(QWidget& fenster)
    {
        Setze(fenster);
        for (QWidget* w : fenster.findChildren<QWidget*>())
            if (w->testAttribute(Qt::WA_SetCursor))
                Setze(*w);
    }
    // Children get back the cursor they had, and the window's cursor is unset. QPointer skips any
    // widget destroyed while the cursor lived.
    ~Wartecursor()
    {
        for (const auto& [w, cursor] : eigene_)
            if (w)
                w->setCursor(cursor);
        if (fenster_)
            fenster_->unsetCursor();
    }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;

private:
    void Setze(QWidget& w)
    {
        // A window is only unset at the end, so its previous cursor is not stored.
        if (w.isWindow())
            fenster_ = &w;
        else
            eigene_.emplace_back(&w, w.cursor());
        w.setCursor(Qt::WaitCursor);
    }

    QPointer<QWidget> fenster_;
    std::vector<std::pair<QPointer<QWidget>, QCursor>> eigene_;
};

// What writing a view may change, to be put back when its drawing does not
// finish.
struct Steuerzustand {
    std::vector<std::pair<QLineEdit*, QString>> texte;
    std::vector<std::pair<QCheckBox*, bool>> kreuze;
    // Colour boxes are kept by index, so restoring selects the same entry again.
    std::vector<std::pair<Farbbox*, int>> farben;
};

// findChildren searches recursively, so the edits and boxes inside the group boxes are included.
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

// setText emits textChanged, so the bound edits' tooltips follow the restored text. setChecked and
// setCurrentIndex do not emit activated or clicked, so no handler runs here; the caller restores
// parameter_ itself.
void StelleWiederHer(const Steuerzustand& z)
{
    for (const auto& [e, text] : z.texte) {
        e->setText(text);
        e->setCursorPosition(0);
    }
    for (const auto& [k, an] : z.kreuze)
        k->setChecked(an);
    for (const auto& [f, index] : z.farben)
        f->setCurrentIndex(index);
}

// Input is held from construction to destruction.
class Sperre {
public:
    // The lock is taken in the constructor and released in the destructor, so an exception thrown
    // out of the drawing still unlocks the buffer.
    explicit Sperre(Eingabepuffer& puffer) : puffer_(puffer) { puffer_.Sperre(); }
    ~Sperre() { puffer_.Entsperre(); }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

private:
    Eingabepuffer& puffer_;
};

// text in lines of 64 characters.
QString Umbrochen(const QString& text)
{
    // For example, a 150-character bound becomes lines of 64, 64 and 22 characters; an empty text
    // gives an empty string.
    constexpr qsizetype Zeile = 64;
    QStringList zeilen;
    for (qsizetype i = 0; i < text.size(); i += Zeile)
        zeilen.append(text.mid(i, Zeile));
    return zeilen.join(QLatin1Char('\n'));
}

} // namespace

// Uses the system locale's decimal point as the separator and passes no Anschluss.
TGrafik_Test::TGrafik_Test(std::unique_ptr<Meldungen> meldungen, QWidget* parent)
    : TGrafik_Test(std::move(meldungen), QLocale::system().decimalPoint().toStdString(), nullptr,
                   parent)
{
}

TGrafik_Test::TGrafik_Test(std::unique_ptr<Meldungen> meldungen, const Anschluss& anschluss,
                           QWidget* parent)
    : TGrafik_Test(std::move(meldungen), QLocale::system().decimalPoint().toStdString(), &anschluss,
                   parent)
{
}

TGrafik_Test::TGrafik_Test(std::unique_ptr<Meldungen> meldungen, std::string dezimaltrenner,
                           QWidget* parent)
    : TGrafik_Test(std::move(meldungen), std::move(dezimaltrenner), nullptr, parent)
{
}

TGrafik_Test::TGrafik_Test(std::unique_ptr<Meldungen> meldungen, std::string dezimaltrenner,
                           const Anschluss& anschluss, QWidget* parent)
    : TGrafik_Test(std::move(meldungen), std::move(dezimaltrenner), &anschluss, parent)
{
}

// All constructors end here; anschluss is null when the caller gave none.
TGrafik_Test::TGrafik_Test(std::unique_ptr<Meldungen> meldungen, std::string dezimaltrenner,
                           const Anschluss* anschluss, QWidget* parent)
    : QWidget(parent)
    , meldungen_(std::move(meldungen))
    , zeichenwerk_(std::make_unique<fraktal::Zeichenwerk>())
    , dezimaltrenner_(std::move(dezimaltrenner))
{
    // The form must exist first: Zeichenlauf takes the window, and the Eingabepuffer takes the
    // form's Beenden button.
    formular_ = ErzeugeFormular(*this, dezimaltrenner_);
    lauf_ = std::make_unique<Zeichenlauf>(*this, *zeichenwerk_);
    puffer_ = std::make_unique<Eingabepuffer>(
        *this, *formular_.Beenden,
        Eingabepuffer::Aufrufe{[this] { BrichZeichnungAb(); },
                               [this] { BeendeWaehrendZeichnung(); }});
    // A cancel by the user drops held input, so actions queued during that drawing are not
    // replayed afterwards.
    connect(lauf_.get(), &Zeichenlauf::VomBenutzerAbgebrochen, this,
            [this] { puffer_->Verwirf(); });
    Verbinde();
    // Presses on the picture are the zoom; a context menu would open with
    // them.
    formular_.Bild->setContextMenuPolicy(Qt::PreventContextMenu);
    // The hook runs after all connections are made and before FormCreate, so it acts on the window
    // before the first drawing starts.
    if (anschluss != nullptr && *anschluss)
        (*anschluss)(*this);
    // FormCreate runs as a handler, so the input held during the first drawing is released only
    // after it.
    Behandle([this] { FormCreate(); });
}

TGrafik_Test::~TGrafik_Test() = default;

// Tolerates a null lauf_, as during construction before it is set.
bool TGrafik_Test::Zeichnet() const { return lauf_ && lauf_->Laeuft(); }

std::uint64_t TGrafik_Test::Zeichenlaeufe() const { return lauf_->Zeichnungen(); }

// The window also counts as busy while held input waits and the buffer is not yet releasing it. A
// new action then queues behind the held ones instead of overtaking them.
bool TGrafik_Test::Beschaeftigt() const
{
    return Zeichnet() || (puffer_->HatGehaltenes() && !puffer_->GibtFrei());
}

// Only the end of the outermost handler, with input held, schedules the release. The zero-delay
// timer lets the current event finish first.
void TGrafik_Test::HandlerBeendet() noexcept
{
    --handlertiefe_;
    if (handlertiefe_ > 0 || !puffer_ || !puffer_->HatGehaltenes())
        return;
    try {
        QTimer::singleShot(0, this, &TGrafik_Test::GibEingabenFrei);
    } catch (...) {
        // Then the held input waits for the next handler's end.
    }
}

// Runs handler now or queues it; a queued handler still runs through Behandle when it is released.
void TGrafik_Test::Rufe(std::function<void()> handler)
{
    if (Beschaeftigt())
        puffer_->Nachholen([this, handler = std::move(handler)] { Behandle(handler); });
    else
        Behandle(handler);
}

// Cancels a running drawing and runs handler at once, without queuing it.
void TGrafik_Test::RufeSofort(const std::function<void()>& handler)
{
    if (Zeichnet())
        lauf_->Abbrechen();
    Behandle(handler);
}

// Checked again when the timer fires: a handler or drawing started meanwhile keeps the input held,
// and that handler's end schedules another try.
void TGrafik_Test::GibEingabenFrei()
{
    if (handlertiefe_ == 0 && !Zeichnet())
        puffer_->GibFrei();
}

void TGrafik_Test::BrichZeichnungAb()
{
    puffer_->Verwirf();
    lauf_->Abbrechen();
}

// The window is not closed from inside the drawing. Zeichne sees beendenAngefordert_ once the run
// returns and closes the window then.
void TGrafik_Test::BeendeWaehrendZeichnung()
{
    puffer_->Verwirf();
    beendenAngefordert_ = true;
    lauf_->Abbrechen();
}

// noexcept, because it is called from catch blocks and from handlers that must not throw further.
void TGrafik_Test::ZeigeFehler(std::exception_ptr fehler) noexcept
{
    try {
        meldungen_->ZeigeFehler(Fehleranzeige(fehler));
    } catch (...) {
        // Nothing left to show it with; the program goes on.
    }
}

void TGrafik_Test::Verbinde()
{
    // The edits show about ten characters; a deep bound has hundreds. Their
    // tooltips carry the whole text, in lines that fit on the screen.
    for (QLineEdit* edit : {formular_.linksEdit, formular_.rechtsEdit, formular_.untenEdit,
                            formular_.obenEdit, formular_.itermaxEdit}) {
        // The tooltip is set once from the start text, then kept current through every
        // textChanged.
        edit->setToolTip(Umbrochen(edit->text()));
        connect(edit, &QLineEdit::textChanged, edit,
                [edit](const QString& text) { edit->setToolTip(Umbrochen(text)); });
    }
    // Each click becomes a Rufe, so clicks during a drawing are held; the member pointer picks the
    // handler.
    const auto knopf = [this](Bitknopf* k, void (TGrafik_Test::*handler)()) {
        connect(k, &QPushButton::clicked, this,
                [this, handler] { Rufe([this, handler] { (this->*handler)(); }); });
    };
    knopf(formular_.Start, &TGrafik_Test::StartClick);
    knopf(formular_.AnfangswerteBitBtn, &TGrafik_Test::AnfangswerteBitBtnClick);
    knopf(formular_.Beenden, &TGrafik_Test::BeendenClick);
    knopf(formular_.InfoBitBtn, &TGrafik_Test::InfoBitBtnClick);
    knopf(formular_.Info2BitBtn, &TGrafik_Test::Info2BitBtnClick);

    // The direction is passed through, but the handlers below read the value back from the edit.
    const auto aufAb = [this](AufAb* a, void (TGrafik_Test::*handler)(AufAb::Richtung)) {
        connect(a, &AufAb::Geklickt, this, [this, handler](AufAb::Richtung r) {
            Rufe([this, handler, r] { (this->*handler)(r); });
        });
    };
    aufAb(formular_.UpDown1, &TGrafik_Test::UpDown1Click);
    aufAb(formular_.Bereich1UpDown, &TGrafik_Test::Bereich1UpDownClick);
    aufAb(formular_.Bereich2UpDown, &TGrafik_Test::Bereich2UpDownClick);
    aufAb(formular_.Bereich3UpDown, &TGrafik_Test::Bereich3UpDownClick);

    const auto farbe = [this](Farbbox* f, void (TGrafik_Test::*handler)()) {
        // activated is emitted only on a user's choice, so WaehleFarbe in SchreibeAnsicht or
        // Zurück triggers none of these handlers.
        connect(f, &QComboBox::activated, this,
                [this, handler] { Rufe([this, handler] { (this->*handler)(); }); });
    };
    farbe(formular_.ColorBox1, &TGrafik_Test::ColorBox1Change);
    farbe(formular_.ColorBox2, &TGrafik_Test::ColorBox2Change);
    farbe(formular_.ColorBox3, &TGrafik_Test::ColorBox3Change);
    farbe(formular_.Farbe1ColorBox, &TGrafik_Test::Farbe1ColorBoxChange);
    farbe(formular_.Farbe2ColorBox, &TGrafik_Test::Farbe2ColorBoxChange);

    // Mouse presses on Bild carry button, modifiers and pixel into P1 as a held handler.
    connect(formular_.Bild, &Bildfeld::Gedrueckt, this,
            [this](Qt::MouseButton k, Qt::KeyboardModifiers u, int x, int y) {
                Rufe([this, k, u, x, y] { P1(k, u, x, y); });
            });
}

long double TGrafik_Test::LiesZahl(const QLineEdit& edit) const
{
    return fraktal::TextZuZahl(edit.text().toStdString(), dezimaltrenner_);
}

void TGrafik_Test::SchreibeZahl(QLineEdit& edit, long double wert) const
{
    SchreibeText(edit, fraktal::ZahlZuText(wert, dezimaltrenner_));
}

void TGrafik_Test::SchreibeText(QLineEdit& edit, const std::string& text) const
{
    edit.setText(QString::fromStdString(text));
    edit.setCursorPosition(0);
}

// The number is for computing. The text is kept in file notation, exactly as typed, because
// Farbvorrat compares bound texts and the deep arithmetic reads them.
void TGrafik_Test::LiesGrenze(const QLineEdit& edit, long double& wert, std::string& text) const
{
    wert = LiesZahl(edit);
    text = fraktal::InDateischreibweise(edit.text().toStdString(), dezimaltrenner_);
}

// Sets parameter_ to the start values and presses Start; the click emits clicked at once, so the
// first drawing goes through Rufe.
void TGrafik_Test::FormCreate()
{
    formular_.Bild->SetzePixel(1, 1, fraktal::clBlue);
    fraktal::SetzeStartwerte(parameter_);
    formular_.Start->click();
}

void TGrafik_Test::StartClick() { Zeichne(LiesSteuerelemente()); }

// The type boxes are normalised first, so after a Start they show exactly the type that is drawn.
TGrafik_Test::Startauftrag TGrafik_Test::LiesSteuerelemente()
{
    Formular& f = formular_;
    const std::array<QCheckBox*, Typkaestchen> boxen{f.Grad2Box, f.Grad3Box, f.Grad4Box,
                                                     f.Grad5Box, f.Grad6Box, f.ExpoBox};
    std::array<bool, Typkaestchen> angekreuzt{};
    for (std::size_t i = 0; i < Typkaestchen; ++i)
        angekreuzt[i] = boxen[i]->isChecked();
    const Typwahl wahl = WaehleTyp(angekreuzt);
    for (std::size_t i = 0; i < Typkaestchen; ++i)
        boxen[i]->setChecked(wahl.angekreuzt[i]);

    LiesGrenze(*f.linksEdit, parameter_.links, grenzen_.links);
    LiesGrenze(*f.rechtsEdit, parameter_.rechts, grenzen_.rechts);
    LiesGrenze(*f.untenEdit, parameter_.unten, grenzen_.unten);
    LiesGrenze(*f.obenEdit, parameter_.oben, grenzen_.oben);
    // A Start ends any zoom pair, so a later right press no longer rewrites links and oben.
    linkeEcke_.reset();
    parameter_.itermax = fraktal::TextZuGanzzahl(f.itermaxEdit->text().toStdString());
    return {fraktal::FunktionstypAusNummer(wahl.typ), GeleseneAnsicht(wahl.typ)};
}

// While a drawing runs, returns Wartet without touching anything.
TGrafik_Test::Zeichenausgang TGrafik_Test::Zeichne(const Startauftrag& auftrag)
{
    if (Zeichnet())
        return Zeichenausgang::Wartet;
    Bildfeld& bild = *formular_.Bild;
    // The key is built from grenzen_ just read and the current picture size, so a change of bound
    // text, type, itermax or size forces a new count.
    const Farbvorrat::Zaehlung zaehlung{grenzen_, auftrag.typ, parameter_.itermax, bild.Breite(),
                                        bild.Hoehe()};
    Zeichenlauf::Ausgang ausgang = Zeichenlauf::Ausgang::Abgebrochen;
    try {
        // The recolour path runs with no busy cursor and no lock, because no point is iterated.
        if (farbvorrat_.FaerbeWennGezaehlt(zaehlung, parameter_, bild)) {
            ausgang = Zeichenlauf::Ausgang::Fertig;
        } else {
            // Cursor and lock live only inside this block, so they are released before Gezeichnet
            // is emitted, even when an exception leaves.
            const Wartecursor warten(*this);
            const Sperre gesperrt(*puffer_);
            ausgang = lauf_->Zeichne(parameter_, grenzen_, auftrag.typ, bild, dezimaltrenner_);
            if (ausgang == Zeichenlauf::Ausgang::Fertig)
                farbvorrat_.Gezeichnet(zaehlung, lauf_->NimmAnzahlen(), parameter_, bild);
        }
    } catch (...) {
        // An error is shown and reported as Gescheitert.
        ZeigeFehler(std::current_exception());
        return Zeichenausgang::Gescheitert;
    }
    // std::exchange clears the request, so it acts only once. Closing takes precedence: even a
    // finished picture is then not reported.
    if (std::exchange(beendenAngefordert_, false)) {
        BeendenClick();
        return Zeichenausgang::Abgebrochen;
    }
    if (ausgang != Zeichenlauf::Ausgang::Fertig)
        return Zeichenausgang::Abgebrochen;
    emit Gezeichnet(auftrag.ansicht, bild.Bitmap());
    return Zeichenausgang::Fertig;
}

// The texts are read again in file notation, itermax included. The colours come from parameter_,
// not from the colour controls.
fraktal::Ansicht TGrafik_Test::GeleseneAnsicht(std::int32_t typ) const
{
    const Formular& f = formular_;
    const auto datei = [this](const QLineEdit* edit) {
        return fraktal::InDateischreibweise(edit->text().toStdString(), dezimaltrenner_);
    };
    fraktal::Ansicht a;
    a.typ = fraktal::FunktionstypAusNummer(typ);
    a.links = datei(f.linksEdit);
    a.rechts = datei(f.rechtsEdit);
    a.unten = datei(f.untenEdit);
    a.oben = datei(f.obenEdit);
    a.itermax = datei(f.itermaxEdit);
    a.farben = parameter_.farben;
    return a;
}

// The type is compared as a number: box i is checked for type i + 1. A type outside 1 to 6 leaves
// all boxes unchecked, and the next Start falls back to type 1.
void TGrafik_Test::SchreibeAnsicht(const fraktal::Ansicht& a)
{
    Formular& f = formular_;
    const std::array<QCheckBox*, Typkaestchen> boxen{f.Grad2Box, f.Grad3Box, f.Grad4Box,
                                                     f.Grad5Box, f.Grad6Box, f.ExpoBox};
    const auto typ = static_cast<std::size_t>(a.typ);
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

    // parameter_.farben is written directly, because filling the edits and boxes below calls no
    // handler.
    parameter_.farben = a.farben;
    const fraktal::Farbgebung& g = parameter_.farben;
    f.HoehenlinienEdit->setText(QString::number(g.Hoehenlinien));
    f.Bereich1Edit->setText(QString::number(g.Bereich1));
    f.Bereich2Edit->setText(QString::number(g.Bereich2));
    f.Bereich3Edit->setText(QString::number(g.Bereich3));
    f.ColorBox1->WaehleFarbe(g.Bereich1Farbe);
    f.ColorBox2->WaehleFarbe(g.Bereich2Farbe);
    f.ColorBox3->WaehleFarbe(g.Bereich3Farbe);
    f.Farbe1ColorBox->WaehleFarbe(g.Farbe1);
    f.Farbe2ColorBox->WaehleFarbe(g.Farbe2);
}

TGrafik_Test::Zeichenausgang TGrafik_Test::ZeichneAnsicht(const fraktal::Ansicht& ansicht)
{
    return ZeichneOderNimmZurueck([this, &ansicht] { SchreibeAnsicht(ansicht); });
}

TGrafik_Test::Grenzeingaben TGrafik_Test::Eingabegrenzen() const
{
    const Formular& f = formular_;
    return {f.linksEdit->text(), f.rechtsEdit->text(), f.untenEdit->text(), f.obenEdit->text()};
}

QSize TGrafik_Test::Bildgroesse() const
{
    return {formular_.Bild->Breite(), formular_.Bild->Hoehe()};
}

// texte holds links, rechts, unten and oben in that order, as Eingabegrenzen builds it.
TGrafik_Test::Zeichenausgang TGrafik_Test::ZeichneGrenzen(const Grenzeingaben& texte)
{
    return ZeichneOderNimmZurueck([this, &texte] {
        const Formular& f = formular_;
        const std::array<QLineEdit*, 4> edits{f.linksEdit, f.rechtsEdit, f.untenEdit, f.obenEdit};
        for (std::size_t i = 0; i < edits.size(); ++i) {
            edits[i]->setText(texte[i]);
            edits[i]->setCursorPosition(0);
        }
    });
}

// Saves the controls, parameter_, grenzen_, linkeEcke_ and the bitmap first. Any result but Fertig
// restores them all: a cancel, a failure, an exception from schreibe, or Wartet. The window is
// then left as it was before.
TGrafik_Test::Zeichenausgang TGrafik_Test::ZeichneOderNimmZurueck(
    const std::function<void()>& schreibe)
{
    // Returns before saving anything, so nothing is written or restored while busy.
    if (Beschaeftigt())
        return Zeichenausgang::Wartet;
    const Steuerzustand steuerelemente = SichereSteuerelemente(*this);
    const fraktal::Zeichenparameter einstellungen = parameter_;
    const fraktal::Grenztexte grenzen = grenzen_;
    const std::optional<Eckentexte> ecke = linkeEcke_;
    const QImage bild = formular_.Bild->Bitmap();
    Zeichenausgang ausgang = Zeichenausgang::Gescheitert;
    try {
        schreibe();
        ausgang = Zeichne(LiesSteuerelemente());
    } catch (...) {
        ZeigeFehler(std::current_exception());
    }
    if (ausgang != Zeichenausgang::Fertig) {
        StelleWiederHer(steuerelemente);
        parameter_ = einstellungen;
        grenzen_ = grenzen;
        linkeEcke_ = ecke;
        formular_.Bild->SetzeBitmap(bild);
    }
    return ausgang;
}

// Writes the Ruecksetzwerte into the controls and parameter_, then presses Start, which reads them
// back like a user's Start.
void TGrafik_Test::AnfangswerteBitBtnClick()
{
    Formular& f = formular_;
    f.Grad2Box->setChecked(true);
    for (QCheckBox* box : {f.Grad3Box, f.Grad4Box, f.Grad5Box, f.Grad6Box, f.ExpoBox})
        box->setChecked(false);
    const fraktal::Grundwerte& w = fraktal::Ruecksetzwerte;
    SchreibeZahl(*f.linksEdit, w.links);
    SchreibeZahl(*f.rechtsEdit, w.rechts);
    SchreibeZahl(*f.untenEdit, w.unten);
    SchreibeZahl(*f.obenEdit, w.oben);

    fraktal::SetzeRuecksetzwerte(parameter_);
    const fraktal::Zeichenparameter& p = parameter_;
    f.itermaxEdit->setText(QString::fromStdString(fraktal::GanzzahlZuText(p.itermax)));
    f.HoehenlinienEdit->setText(QString::number(p.farben.Hoehenlinien));
    f.Bereich1Edit->setText(QString::number(p.farben.Bereich1));
    f.Bereich2Edit->setText(QString::number(p.farben.Bereich2));
    f.Bereich3Edit->setText(QString::number(p.farben.Bereich3));
    f.ColorBox1->WaehleFarbe(p.farben.Bereich1Farbe);
    f.ColorBox2->WaehleFarbe(p.farben.Bereich2Farbe);
    f.ColorBox3->WaehleFarbe(p.farben.Bereich3Farbe);
    f.Farbe1ColorBox->WaehleFarbe(p.farben.Farbe1);
    f.Farbe2ColorBox->WaehleFarbe(p.farben.Farbe2);
    f.Start->click();
}

void TGrafik_Test::BeendenClick() { close(); }

// The direction is unused; the new value is read back from the edit text.
void TGrafik_Test::UpDown1Click(AufAb::Richtung)
{
    parameter_.farben.Hoehenlinien =
        fraktal::TextZuGanzzahl(formular_.HoehenlinienEdit->text().toStdString());
}

void TGrafik_Test::Bereich1UpDownClick(AufAb::Richtung)
{
    parameter_.farben.Bereich1 =
        fraktal::TextZuGanzzahl(formular_.Bereich1Edit->text().toStdString());
}

void TGrafik_Test::Bereich2UpDownClick(AufAb::Richtung)
{
    parameter_.farben.Bereich2 =
        fraktal::TextZuGanzzahl(formular_.Bereich2Edit->text().toStdString());
}

void TGrafik_Test::Bereich3UpDownClick(AufAb::Richtung)
{
    parameter_.farben.Bereich3 =
        fraktal::TextZuGanzzahl(formular_.Bereich3Edit->text().toStdString());
}

// Stores the chosen colour in the settings; it shows only with the next Start.
void TGrafik_Test::ColorBox1Change()
{
    parameter_.farben.Bereich1Farbe = formular_.ColorBox1->GewaehlteFarbe();
}

void TGrafik_Test::ColorBox2Change()
{
    parameter_.farben.Bereich2Farbe = formular_.ColorBox2->GewaehlteFarbe();
}

void TGrafik_Test::ColorBox3Change()
{
    parameter_.farben.Bereich3Farbe = formular_.ColorBox3->GewaehlteFarbe();
}

void TGrafik_Test::Farbe1ColorBoxChange()
{
    parameter_.farben.Farbe1 = formular_.Farbe1ColorBox->GewaehlteFarbe();
}

void TGrafik_Test::Farbe2ColorBoxChange()
{
    parameter_.farben.Farbe2 = formular_.Farbe2ColorBox->GewaehlteFarbe();
}

void TGrafik_Test::SchwellenRelativClick(bool an) { parameter_.farben.SchwellenRelativ = an; }

// Other buttons and all modifiers are ignored.
void TGrafik_Test::P1(Qt::MouseButton knopf, Qt::KeyboardModifiers, int X, int Y)
{
    if (knopf == Qt::LeftButton)
        LinkeEcke(X, Y);
    else if (knopf == Qt::RightButton)
        RechteEcke(X, Y);
}

// The view on screen, exactly, and whether the extended grid draws it.
struct TGrafik_Test::Bildansicht {
    fraktal::Tiefansicht ansicht;
    bool genau;
};

// Built from grenzen_, the texts of the last Start, not from the edits as they may now stand.
TGrafik_Test::Bildansicht TGrafik_Test::AnsichtAufDemSchirm() const
{
    const int W = formular_.Bild->Breite();
    const int H = formular_.Bild->Hoehe();
    return {fraktal::Tiefansicht(grenzen_, W, H), fraktal::RasterGenau(grenzen_, W, H)};
}

// The new links and oben, in the extended arithmetic of the design where
// the view on screen is drawn by it, otherwise in the precision the view
// needs; written as the text rule asks for the spacing on screen (the
// right press may ask for more).
void TGrafik_Test::LinkeEcke(int X, int Y)
{
    const int W = formular_.Bild->Breite();
    const int H = formular_.Bild->Hoehe();
    // The design arithmetic on parameter_ gives the corner. When the grid is exact, its values are
    // widened to 64 bits; otherwise the deep click at Zoombits precision is used.
    const fraktal::LinkeEcke ecke = fraktal::LinkerKlick(parameter_, X, Y, W, H);
    const Bildansicht b = AnsichtAufDemSchirm();
    fraktal::Tiefpaar wert = b.genau
        ? fraktal::Tiefpaar{fraktal::Tiefzahl(ecke.links, 64), fraktal::Tiefzahl(ecke.oben, 64)}
        : fraktal::LinkerKlickTief(b.ansicht, X, Y, Zoombits(b.ansicht));
    const fraktal::Tiefzahl& abstand = b.ansicht.Abstand();
    SchreibeText(*formular_.linksEdit, Grenztext(wert.erste, abstand));
    SchreibeText(*formular_.obenEdit, Grenztext(wert.zweite, abstand));
    // Remembers the written texts, so RechteEcke can tell whether they were edited after this
    // press.
    linkeEcke_ = Eckentexte{formular_.linksEdit->text(), formular_.obenEdit->text()};
}

// rechts and unten as the design computes them; where the view on screen
// or the new one is too deep for the extended grid, all four in the
// precision the view needs, and links and oben written anew if the new
// spacing needs more of their digits (unless edited since the left press).
void TGrafik_Test::RechteEcke(int X, int Y)
{
    const int W = formular_.Bild->Breite();
    const int H = formular_.Bild->Hoehe();
    const fraktal::RechteEcke ecke = fraktal::RechterKlick(parameter_, X, Y, W, H);
    const Bildansicht b = AnsichtAufDemSchirm();
    fraktal::Tiefpaar links;
    fraktal::Tiefpaar rechts;
    bool genau = b.genau;
    if (genau) {
        const fraktal::LinkeEcke l =
            fraktal::LinkerKlick(parameter_, parameter_.x1, parameter_.y1, W, H);
        links = {fraktal::Tiefzahl(l.links, 64), fraktal::Tiefzahl(l.oben, 64)};
        rechts = {fraktal::Tiefzahl(ecke.rechts, 64), fraktal::Tiefzahl(ecke.unten, 64)};
        // 21 digits carry an extended value within 2^-64 of itself.
        genau = fraktal::RasterGenau({links.erste.Text(21, "."), rechts.erste.Text(21, "."),
                                      rechts.zweite.Text(21, "."), links.zweite.Text(21, ".")},
                                     W, H);
    }
    if (!genau) {
        const long bits = Zoombits(b.ansicht);
        links = fraktal::LinkerKlickTief(b.ansicht, parameter_.x1, parameter_.y1, bits);
        rechts = fraktal::RechterKlickTief(b.ansicht, parameter_.x1, parameter_.y1, Y, bits);
    }
    // The spacing is the smaller non-zero one of width/W and height/H. For example, a selection
    // 0.8 wide and 0.3 high on 800 x 600 gives 0.001 and 0.0005, so 0.0005. If both are zero, the
    // spacing is zero and Grenztext falls back to 15 digits.
    const fraktal::Tiefzahl breite = (rechts.erste - links.erste).Betrag() / static_cast<long>(W);
    const fraktal::Tiefzahl hoehe = (links.zweite - rechts.zweite).Betrag() / static_cast<long>(H);
    const fraktal::Tiefzahl& abstand =
        breite.IstNull() || (!hoehe.IstNull() && hoehe < breite) ? hoehe : breite;
    SchreibeText(*formular_.rechtsEdit, Grenztext(rechts.erste, abstand));
    SchreibeText(*formular_.untenEdit, Grenztext(rechts.zweite, abstand));
    // links and oben are rewritten only when untouched since the left press and the spacing is
    // non-zero.
    if (linkeEcke_ && formular_.linksEdit->text() == linkeEcke_->links
        && formular_.obenEdit->text() == linkeEcke_->oben && !abstand.IstNull()) {
        SchreibeTextWennAnders(*formular_.linksEdit, Grenztext(links.erste, abstand));
        SchreibeTextWennAnders(*formular_.obenEdit, Grenztext(links.zweite, abstand));
    }
    const fraktal::Rahmenecken& r = ecke.rahmen;
    // The white frame marks the selection on the picture until the next drawing.
    formular_.Bild->Rahmen(r.x1, r.y1, r.x2, r.y2, fraktal::clWhite);
}

// Skips setText when nothing changes, so the cursor position and the textChanged tooltip update
// are left alone.
void TGrafik_Test::SchreibeTextWennAnders(QLineEdit& edit, const std::string& text) const
{
    if (edit.text() != QString::fromStdString(text))
        SchreibeText(edit, text);
}

std::string TGrafik_Test::Grenztext(const fraktal::Tiefzahl& wert,
                                    const fraktal::Tiefzahl& abstand) const
{
    // A zero spacing gives no digit count to derive, so 15 digits are used.
    if (abstand.IstNull())
        return wert.Text(15, dezimaltrenner_);
    return fraktal::Grenztext(wert, abstand, dezimaltrenner_);
}

// A selection a pixel high is H times finer than the view: some guard bits
// beyond the view's own.
long TGrafik_Test::Zoombits(const fraktal::Tiefansicht& ansicht) { return ansicht.Bits() + 16; }

void TGrafik_Test::InfoBitBtnClick() { meldungen_->ZeigeHilfe(Hilfetext1()); }

void TGrafik_Test::Info2BitBtnClick() { meldungen_->ZeigeHilfe(Hilfetext2()); }

// Return and Enter press Start and Escape presses Beenden, each click going through Rufe; other
// keys go to QWidget.
void TGrafik_Test::keyPressEvent(QKeyEvent* ereignis)
{
    Behandle([&] {
        switch (ereignis->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            formular_.Start->click();
            break;
        case Qt::Key_Escape:
            formular_.Beenden->click();
            break;
        default:
            QWidget::keyPressEvent(ereignis);
        }
    });
}

// The window manager's frame is known only some time after the window is
// shown; at the first move or resize that reveals it, the client size is
// chosen so that frame and client together make the outer size. Without a
// frame the client keeps its classic size.
bool TGrafik_Test::event(QEvent* ereignis)
{
    // The base handling runs first; the size adjustment only follows it.
    const bool ergebnis = QWidget::event(ereignis);
    const QEvent::Type art = ereignis->type();
    if (!aussengroesseAngepasst_ && isVisible()
        && (art == QEvent::Move || art == QEvent::Resize || art == QEvent::Show))
        Behandle([this] { PasseAussengroesseAn(); });
    return ergebnis;
}

void TGrafik_Test::PasseAussengroesseAn()
{
    // For example, a frame adding 16 x 38 gives a client of 1121 - 16 by 660 - 38, which is 1105 x
    // 622.
    const QSize rand = frameGeometry().size() - geometry().size();
    // Without a frame, the window is placed only once. aussengroesseAngepasst_ stays false, so a
    // frame that shows up on a later event still gets its adjustment.
    if (rand == QSize(0, 0)) {
        if (!platziert_)
            Platziere();
        return;
    }
    aussengroesseAngepasst_ = true;
    resize(Formular::Aussengroesse - rand);
    Platziere();
}

void TGrafik_Test::Platziere()
{
    platziert_ = true;
    // Clamps the design place to the screen's available area with the outer size. Without a
    // screen, the design place is used as it is.
    const QScreen* bildschirm = screen();
    if (bildschirm == nullptr) {
        move(Formular::Fensterlage);
        return;
    }
    move(Fensterlage(Formular::Fensterlage, frameGeometry().size(),
                     bildschirm->availableGeometry()));
}
