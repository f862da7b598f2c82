/*
 * Returns the two fixed help texts that the Info1 and Info2 buttons show.
 */
#include "Hilfetexte.h"

QString Hilfetext1() { return QStringLiteral("Hilfetext 1"); }

QString Hilfetext2() { return QStringLiteral("Hilfetext 2"); }
