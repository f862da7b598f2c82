#include "Zieldatei.h"

#include "Befehlsfehler.h"

namespace fraktal::stapel {

Zieldatei::Zieldatei(const QString& name) : name_(name), datei_(name)
{
    if (!datei_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fehlgeschlagen();
}

bool Zieldatei::Schreibe(const void* daten, std::size_t laenge)
{
    const auto soll = static_cast<qint64>(laenge);
    return datei_.write(static_cast<const char*>(daten), soll) == soll;
}

bool Zieldatei::Leere() { return datei_.flush(); }

bool Zieldatei::Springe(qint64 position) { return datei_.seek(position); }

qint64 Zieldatei::Position() const { return datei_.pos(); }

qint64 Zieldatei::Groesse() const { return datei_.size(); }

void Zieldatei::Fertig()
{
    if (!datei_.commit())
        Fehlgeschlagen();
}

void Zieldatei::Fehlgeschlagen(const std::string& grund) const
{
    const bool systemfehler = datei_.error() != QFileDevice::NoError;
    const std::string text =
        systemfehler || grund.empty() ? datei_.errorString().toStdString() : grund;
    throw Schreibfehler("Die Datei '" + name_.toStdString() + "' kann nicht geschrieben werden ("
                        + text + ")");
}

} // namespace fraktal::stapel
