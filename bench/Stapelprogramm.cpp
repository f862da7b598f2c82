// The command-line face alone, as the program runs it with --ausgabe, for
// measuring a poster's memory without building the window.

#include "fraktal/Stapellauf.h"

int main(int argc, char* argv[]) { return fraktal::Stapellauf(argc, argv); }
