#pragma once

#include "fraktal/Ansicht.h"
#include "fraktal/Fehler.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// A file that cannot be opened, read or written. With three parts, the
// middle one is the file's name as the user gave it, which the window shows
// isolated.
class Dateifehler : public fraktal::Konvertierungsfehler {
public:
    explicit Dateifehler(const std::string& meldung) : Konvertierungsfehler(meldung, {}, {}) { }
    Dateifehler(std::string_view vor, std::string_view name, std::string_view nach)
        : Konvertierungsfehler(vor, name, nach)
    {
    }
};

// The PNG text key that carries the view.
QString Ansichtsschluessel();

// The view of a PNG saved by the program (its text chunk read directly; the
// picture is never decoded) or of a view text file. Throws Dateifehler or
// fraktal::Ansichtsfehler with a German message naming the file's problem.
fraktal::Ansicht LiesAnsichtsdatei(const QString& pfad);

// Writes the picture at its device pixels under pfad, in the format of the
// name's extension: PNG with the view in a text chunk, JPEG, BMP or WebP
// without. Written to a temporary file and renamed, so a failure leaves no
// half-written file. Throws Dateifehler or fraktal::Ansichtsfehler.
void SpeichereBild(const QString& pfad, const QImage& bild, const fraktal::Ansicht& ansicht);

// The save dialog's name filters, PNG first; WebP where Qt can write it.
QStringList Bildfilter();

// A file name from the function type and the centre of the view, the
// numbers with the decimal separator in force: "Grad2_0,5_0.png".
QString Vorschlagsname(const fraktal::Ansicht& ansicht, const std::string& dezimaltrenner);
