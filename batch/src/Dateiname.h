#pragma once

#include <QString>

namespace fraktal::stapel {

// A file name with one frame number in it, as in bild-%04d.png: %d, or %Nd
// and %0Nd for a width of N (padded with blanks or zeros), and %% for a
// percent sign.
class Dateimuster {
public:
    // Throws Befehlsfehler unless muster has exactly one number.
    explicit Dateimuster(const QString& muster);

    QString Name(int nummer) const;

private:
    QString vorher_;
    QString nachher_;
    int breite_ = 0;
    bool nullen_ = false;
};

} // namespace fraktal::stapel
