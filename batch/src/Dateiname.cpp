/*
 * Splits a frame name pattern into the text before and after its single number directive, and
 * formats frame numbers into it. The constructor scans the pattern once, collecting literal
 * characters into vorher_ up to the directive and into nachher_ after it. Name then joins the two
 * around the padded number.
 */
#include "Dateiname.h"

#include "Befehlsfehler.h"

namespace fraktal::stapel {

namespace {

[[noreturn]] void Ungueltig(const QString& muster)
{
    throw Befehlsfehler("Der Dateiname '" + muster.toStdString()
                        + "' braucht für eine Zoomfolge genau eine Bildnummer wie in "
                          "bild-%04d.png");
}

} // namespace

Dateimuster::Dateimuster(const QString& muster)
{
    bool gefunden = false;
    // teil points at the part being collected and switches to nachher_ once the directive has been
    // read.
    QString* teil = &vorher_;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        if (muster[i] != QLatin1Char('%')) {
            teil->append(muster[i]);
            continue;
        }
        ++i;
        // "%%" stands for one percent sign in either part. A lone '%' at the end falls through to
        // the checks below and is refused.
        if (i < muster.size() && muster[i] == QLatin1Char('%')) {
            teil->append(QLatin1Char('%'));
            continue;
        }
        if (gefunden)
            Ungueltig(muster);
        // A leading zero asks for zero padding: "%04d" gives nullen_ true and breite_ 4.
        nullen_ = i < muster.size() && muster[i] == QLatin1Char('0');
        qsizetype ziffern = 0;
        // At most two ASCII digits are allowed, so widths reach 99. Any other character ends the
        // width and must then be 'd'.
        for (; i < muster.size() && muster[i].isDigit() && muster[i].unicode() < 0x80; ++i)
            if (++ziffern > 2)
                Ungueltig(muster);
        if (i >= muster.size() || muster[i] != QLatin1Char('d'))
            Ungueltig(muster);
        // "%d" has no digits and so width 0, and the number is written at its own length.
        breite_ = ziffern == 0 ? 0 : muster.mid(i - ziffern, ziffern).toInt();
        gefunden = true;
        teil = &nachher_;
    }
    if (!gefunden)
        Ungueltig(muster);
}

QString Dateimuster::Name(int nummer) const
{
    // For example, breite_ 4 and nummer 7 give "0007" with zero padding and "   7" with blanks.
    const QLatin1Char fueller(nullen_ ? '0' : ' ');
    return vorher_ + QStringLiteral("%1").arg(nummer, breite_, 10, fueller) + nachher_;
}

} // namespace fraktal::stapel
