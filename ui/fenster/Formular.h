#pragma once

#include <QPoint>
#include <QSize>

#include <string_view>

class AufAb;
class Bildfeld;
class Bitknopf;
class Farbbox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The 48 controls of the main window "Velmorand". Each is owned by its
// parent widget; the pointers stay valid as long as the window lives.
struct Formular {
    // The layout is given in pixels for 96 dpi, where the window font's text
    // height is 13 pixels; outer size 1121 x 660 at (272, 218), or the
    // client size 1105 x 622 where the window has no frame.
    static constexpr QPoint Fensterlage{272, 218};
    static constexpr QSize Aussengroesse{1121, 660};
    static constexpr QSize Innengroesse{1105, 622};
    // The picture control Bild, in logical pixels.
    static constexpr QSize Bildgroesse{800, 600};

    Bildfeld* Bild = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Panel1 = nullptr;
    Bitknopf* Beenden = nullptr;
    Bitknopf* Start = nullptr;
    Bitknopf* AnfangswerteBitBtn = nullptr;
    QLabel* Panel2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    Bitknopf* InfoBitBtn = nullptr;
    Bitknopf* Info2BitBtn = nullptr;

    // In GroupBox2.
    QLabel* Label19 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* linksEdit = nullptr;
    QLineEdit* rechtsEdit = nullptr;
    QLineEdit* untenEdit = nullptr;
    QLineEdit* obenEdit = nullptr;
    QLineEdit* itermaxEdit = nullptr;
    QGroupBox* GroupBox3 = nullptr;

    // In GroupBox3, in the order of the function type numbers 1 to 6.
    QCheckBox* Grad2Box = nullptr;
    QCheckBox* Grad3Box = nullptr;
    QCheckBox* Grad4Box = nullptr;
    QCheckBox* Grad5Box = nullptr;
    QCheckBox* Grad6Box = nullptr;
    QCheckBox* ExpoBox = nullptr;

    // In GroupBox1.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Bereich1Edit = nullptr;
    AufAb* Bereich1UpDown = nullptr;
    Farbbox* ColorBox1 = nullptr;
    QLineEdit* Bereich2Edit = nullptr;
    AufAb* Bereich2UpDown = nullptr;
    Farbbox* ColorBox2 = nullptr;
    QLineEdit* Bereich3Edit = nullptr;
    AufAb* Bereich3UpDown = nullptr;
    Farbbox* ColorBox3 = nullptr;
    QLineEdit* HoehenlinienEdit = nullptr;
    AufAb* UpDown1 = nullptr;
    Farbbox* Farbe1ColorBox = nullptr;
    Farbbox* Farbe2ColorBox = nullptr;
};

// Gives fenster its design: object name, caption, font, place and client
// size, then builds the controls into it with their geometry, fonts and
// texts, sets the tab order and puts the focus on Start. The bound edits
// show the start values with the decimal separator dezimaltrenner. Nothing
// is connected.
Formular ErzeugeFormular(QWidget& fenster, std::string_view dezimaltrenner);
