#pragma once

#include <QSaveFile>
#include <QString>

#include <cstddef>
#include <string>

namespace fraktal::stapel {

// The file an output is streamed into: the bytes go to a temporary file in
// the target's folder that takes the target's name only in Fertig; left
// unfinished (an error, an exception) it is removed. The byte operations
// report failure by their result, as the C libraries' callbacks need;
// Fehlgeschlagen turns a failure into a Schreibfehler. An existing target
// that is not a regular file (a device, a FIFO, a directory, a socket;
// symbolic links followed) is refused when opening and again before the
// rename.
class Zieldatei {
public:
    // Throws Schreibfehler when the temporary file cannot be created.
    explicit Zieldatei(const QString& name);

    Zieldatei(const Zieldatei&) = delete;
    Zieldatei& operator=(const Zieldatei&) = delete;

    bool Schreibe(const void* daten, std::size_t laenge);
    bool Leere();
    bool Springe(qint64 position);
    qint64 Position() const;
    qint64 Groesse() const;

    // Flushes, syncs and renames; a full disk shows here at the latest.
    void Fertig();

    // The file's name and the reason: the system's when a file operation
    // failed, else grund if given (a library's message).
    [[noreturn]] void Fehlgeschlagen(const std::string& grund = {}) const;

private:
    // Keeps errno of a failed file operation for the message.
    bool Gelungen(bool gut);
    void PruefeZiel() const;

    QString name_;
    QSaveFile datei_;
    int fehlernummer_ = 0;
};

} // namespace fraktal::stapel
