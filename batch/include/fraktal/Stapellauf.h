#pragma once

#include <QStringList>

#include <iosfwd>

namespace fraktal {

// True when the command line asks for the program without its window: an
// argument beginning with "--", or -h, -? or -v. Qt's own window options
// keep their single dash.
bool IstStapelaufruf(int argc, char** argv);

// The command-line face: parses the arguments, draws the picture or the
// zoom sequence into PNG files without a window or a display, and returns
// the exit code: 0 done, 1 a drawing or a file failed, 2 bad options.
// Makes its own QCoreApplication; progress only when standard error is a
// terminal.
int Stapellauf(int argc, char** argv);

// The same for given arguments (without the program name) and streams;
// terminal says whether fehler may show the progress line.
int Stapellauf(const QStringList& argumente, std::ostream& aus, std::ostream& fehler,
               bool terminal);

} // namespace fraktal
