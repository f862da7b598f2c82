#pragma once

#include "fraktal/Stapellauf.h"

#include <QStringList>

#include <sstream>
#include <string>

namespace fraktal::pruefstapel {

// One run of the command-line face in the process: its exit code and what
// it wrote to standard output and standard error.
struct Lauf {
    int code;
    std::string aus;
    std::string fehler;
};

inline Lauf Starte(const QStringList& argumente, bool terminal = false)
{
    std::ostringstream aus;
    std::ostringstream fehler;
    const int code = Stapellauf(argumente, aus, fehler, terminal);
    return {code, aus.str(), fehler.str()};
}

} // namespace fraktal::pruefstapel
