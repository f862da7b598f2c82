#pragma once

#include <QString>

// The two German help texts of the Info buttons, paragraphs separated by
// line breaks.
QString Hilfetext1();
QString Hilfetext2();
