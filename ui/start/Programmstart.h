#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QApplication;

// The program's start before its window is shown. A failure there ends the
// program with a German message on standard error and exit code 1, never
// with an abort or a process left running without a window.

// The message for a missing display, or an empty text when one may be
// there. plattform is the platform Qt is to use (QT_QPA_PLATFORM or
// -platform, possibly a list "a;b" with ":options"), empty for Qt's default;
// display and wayland are DISPLAY and WAYLAND_DISPLAY.
QString FehlendeAnzeige(const QString& plattform, const QString& display, const QString& wayland);

// The application, once a display and a screen that can show a picture of
// bildgroesse and a window of fenstergroesse (both in logical pixels) are
// there: the picture not empty and the window at most 16384 device pixels
// on a side at the screen's scale. Throws std::runtime_error with the
// German reason otherwise. A display that Qt cannot open ends the program
// here, with exit code 1.
std::unique_ptr<QApplication> ErzeugeAnwendung(int& argc, char** argv, QSize bildgroesse,
                                               QSize fenstergroesse);

// Runs start: its result is the exit code. Any exception is written to
// standard error in German, and the exit code is then 1.
int Programmstart(const std::function<int()>& start);
