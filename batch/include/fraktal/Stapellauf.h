#pragma once

#include <QString>
#include <QStringList>

#include <iosfwd>
#include <stop_token>

namespace fraktal {

// True when the command line asks for the program without its window: one
// of --ausgabe, --help, -h, -?, --version and -v is there (with one dash or
// two, "--ausgabe=DATEI" too, as the command-line face reads them), before
// a "--" that ends the options. -v is --version, as for Qt's programs.
// Everything else is the window's: Qt's own options (-platform, --style,
// -reverse, ...) in either form, and a file to open.
bool IstStapelaufruf(int argc, char** argv);

// The file the window opens after the start picture, from the arguments
// that QApplication has left (without the program name and Qt's options);
// empty without one. Throws Fehler with the German reason for an option
// (one of the command-line face: it needs --ausgabe) or a second file.
QString Fensterdatei(const QStringList& argumente);

// The command-line face: parses the arguments, draws the picture or the
// zoom sequence into PNG files without a window or a display, and returns
// the exit code: 0 done, 1 a drawing or a file failed, 2 bad options.
// Makes its own QCoreApplication; progress only when standard error is a
// terminal. SIGINT, SIGTERM and SIGHUP stop the drawing: its unfinished
// files are removed, a German line goes to standard error, and the exit
// code is 128 + the signal's number (130, 143, 129).
int Stapellauf(int argc, char** argv);

// The same for given arguments (without the program name) and streams;
// terminal says whether fehler may show the progress line. Once halt is
// requested, the drawing stops, its unfinished files are removed, and the
// result is 1 without a message.
int Stapellauf(const QStringList& argumente, std::ostream& aus, std::ostream& fehler, bool terminal,
               std::stop_token halt = {});

} // namespace fraktal
