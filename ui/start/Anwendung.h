#pragma once

#include <QString>

class QCoreApplication;
class QWidget;

// What holds for the whole process, set up once by main before the first
// window (and by the window tests, which have no main of their own).

// The program's name: the application name, and so the caption of every
// message and error box.
QString Anwendungstitel();

// The program's version as the window shows it in Panel2.
QString Fassungstext();

// Every control uses "MS Sans Serif"; where it is missing, the first
// installed of Liberation Sans, Arimo and DejaVu Sans stands in. Must run
// before the first window is built.
void RichteSchriftersatzEin();

// Qt's own texts (file dialogs, standard buttons, key names) in German
// under a German locale; elsewhere Qt keeps its English.
void LadeQtUebersetzung(QCoreApplication& anwendung);

// The desktop entry's name, without ".desktop".
QString Desktopkennung();

// Tells the desktop which entry the program's windows belong to, so that
// desktops and Wayland compositors find its name and icon there.
void RichteDesktopeintragEin();

// The taskbar text of the main window: "Ruridoduzadezuri" as the window's
// icon text (X11: _NET_WM_ICON_NAME, and WM_ICON_NAME for older window
// managers), while the caption stays. Call once the window is shown.
void SetzeSymboltext(QWidget& fenster);
