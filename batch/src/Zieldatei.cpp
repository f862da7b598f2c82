/*
 * Wraps a QSaveFile for one target name. The constructor refuses an unsuitable target and then
 * opens the temporary file. Each byte operation passes its result through Gelungen, which keeps
 * errno in fehlernummer_. Fertig checks the target again before committing. Any failure that
 * reaches Fehlgeschlagen becomes a Schreibfehler carrying the name and the reason.
 */
#include "Zieldatei.h"

#include "Befehlsfehler.h"
#include "Dateizugang.h"

#include <cerrno>
#include <optional>

namespace fraktal::stapel {

Zieldatei::Zieldatei(const QString& name) : name_(name), datei_(name)
{
    PruefeZiel();
    // Unbuffered bypasses QIODevice's own buffer, so each write goes straight to the temporary
    // file.
    if (!Gelungen(datei_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)))
        Fehlgeschlagen();
}

bool Zieldatei::Schreibe(const void* daten, std::size_t laenge)
{
    const auto soll = static_cast<qint64>(laenge);
    // A short write counts as failure: 4096 bytes asked and 1000 written gives false.
    return Gelungen(datei_.write(static_cast<const char*>(daten), soll) == soll);
}

bool Zieldatei::Leere() { return Gelungen(datei_.flush()); }

bool Zieldatei::Springe(qint64 position) { return Gelungen(datei_.seek(position)); }

qint64 Zieldatei::Position() const { return datei_.pos(); }

qint64 Zieldatei::Groesse() const { return datei_.size(); }

void Zieldatei::Fertig()
{
    // Again just before the rename, which would replace whatever is there.
    PruefeZiel();
    if (!Gelungen(datei_.commit()))
        Fehlgeschlagen();
}

bool Zieldatei::Gelungen(bool gut)
{
    if (!gut)
        fehlernummer_ = errno;
    return gut;
}

void Zieldatei::PruefeZiel() const
{
    if (const std::optional<QString> art = KeineDatei(name_))
        throw Schreibfehler("Die Datei '" + name_.toStdString()
                            + "' kann nicht geschrieben werden (" + art->toStdString() + ")");
}

void Zieldatei::Fehlgeschlagen(const std::string& grund) const
{
    const bool systemfehler = datei_.error() != QFileDevice::NoError;
    // The system's text wins whenever QFileDevice records an error, even if grund is given.
    const std::string text =
        systemfehler || grund.empty() ? Systemfehlertext(fehlernummer_).toStdString() : grund;
    throw Schreibfehler("Die Datei '" + name_.toStdString() + "' kann nicht geschrieben werden ("
                        + text + ")");
}

} // namespace fraktal::stapel
