/*
 * Appends the checkable threshold action to the given menu and shows its mark from the window's
 * settings. The mark is refreshed each time the menu is about to show. A user's click reaches the
 * window as a handler through Rufe.
 */
#include "Schwellenschalter.h"

#include "Unit1.h"

#include <QAction>
#include <QMenu>

Schwellenschalter::Schwellenschalter(TGrafik_Test& fenster, QMenu& menu)
    : QObject(&menu)
    , fenster_(fenster)
{
    aktion_ = new QAction(QStringLiteral("Schwellen relativ zum Bild"), this);
    aktion_->setObjectName(QStringLiteral("SchwellenRelativ"));
    aktion_->setCheckable(true);
    aktion_->setToolTip(QStringLiteral("Die Schwellen der Farbbereiche reichen von der kleinsten "
                                       "Iterationsanzahl im Bild bis itermax statt von 0"));
    menu.addSeparator();
    menu.addAction(aktion_);
    ZeigeStand();
    // The refresh on aboutToShow is needed because a drawn view or Zurück can change the setting
    // without going through this action.
    connect(&menu, &QMenu::aboutToShow, this, &Schwellenschalter::ZeigeStand);
    // triggered, not toggled: only the user's choice is stored.
    connect(aktion_, &QAction::triggered, this,
            [this](bool an) { fenster_.Rufe([this, an] { fenster_.SchwellenRelativClick(an); }); });
}

void Schwellenschalter::ZeigeStand()
{
    aktion_->setChecked(fenster_.Einstellungen().farben.SchwellenRelativ);
}
