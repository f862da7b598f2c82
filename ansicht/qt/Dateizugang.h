#pragma once

#include <QFile>
#include <QString>

#include <optional>

// Only regular files are read or written as views and pictures; a FIFO, a
// device, a directory or a socket is refused before a byte moves. Symbolic
// links are followed: a link to a regular file reads and writes that file
// (the link stays), a link to anything else is refused like its target.

// The German text of a system error number (errno), the number itself for
// the rare ones.
QString Systemfehlertext(int nummer);

// "keine gewöhnliche Datei, sondern ein Verzeichnis" (or a FIFO, a device,
// a socket) when pfad names an existing entry that is not a regular file;
// nothing for a regular file and for a name that does not exist yet.
std::optional<QString> KeineDatei(const QString& pfad);

// Opens pfad for reading into datei without ever waiting: O_NONBLOCK, so a
// FIFO without a writer returns at once, then fstat on what was opened, so
// nothing else than a regular file is kept. Throws Dateifehler (from
// Ansichtsdatei.h) with a German message naming the file.
void OeffneZumLesen(QFile& datei, const QString& pfad);
