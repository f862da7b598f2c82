/*
 * Opens and classifies files through POSIX calls so that only regular files are read or replaced,
 * and turns errno values into German text for Dateifehler messages. OeffneZumLesen opens without
 * blocking, checks with fstat what it actually got, clears O_NONBLOCK again and hands the
 * descriptor to QFile. Deskriptor closes the descriptor on every throw until that handover.
 * KeineDatei answers the same question for a name before writing, following symbolic links as stat
 * does.
 */
#include "Dateizugang.h"

#include "Ansichtsdatei.h"

#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Systemtext {
    int nummer;
    const char* text;
};

// Searched one entry at a time by Systemfehlertext; a number not listed here is shown as a number.
constexpr std::array<Systemtext, 22> Systemtexte{{
    {EPERM, "Vorgang nicht erlaubt"},
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {EIO, "Ein-/Ausgabefehler"},
    {ENXIO, "Gerät oder Adresse nicht vorhanden"},
    {EBADF, "ungültiger Dateideskriptor"},
    {ENOMEM, "zu wenig Arbeitsspeicher"},
    {EACCES, "Zugriff verweigert"},
    {EBUSY, "Gerät oder Ressource belegt"},
    {EEXIST, "Datei existiert bereits"},
    {EXDEV, "Verschieben über Dateisystemgrenzen hinweg"},
    {ENOTDIR, "ein Teil des Pfades ist kein Verzeichnis"},
    {EISDIR, "ist ein Verzeichnis"},
    {EINVAL, "ungültiges Argument"},
    {ENFILE, "zu viele offene Dateien im System"},
    {EMFILE, "zu viele offene Dateien"},
    {ETXTBSY, "Programmdatei in Benutzung"},
    {EFBIG, "Datei zu groß"},
    {ENOSPC, "kein Platz mehr auf dem Gerät"},
    {EROFS, "Dateisystem nur lesbar"},
    {ENAMETOOLONG, "Dateiname zu lang"},
    {ELOOP, "zu viele Ebenen symbolischer Verknüpfungen"},
    {EDQUOT, "Speicherplatzkontingent überschritten"},
}};

// What a file type other than a regular file is, in German.
QString Art(mode_t modus)
{
    if (S_ISDIR(modus))
        return QStringLiteral("ein Verzeichnis");
    if (S_ISFIFO(modus))
        return QStringLiteral("eine benannte Pipe (FIFO)");
    if (S_ISCHR(modus) || S_ISBLK(modus))
        return QStringLiteral("ein Gerät");
    if (S_ISSOCK(modus))
        return QStringLiteral("ein Socket");
    return QStringLiteral("etwas anderes");
}

QString KeineDateiText(mode_t modus)
{
    return QStringLiteral("keine gewöhnliche Datei, sondern ") + Art(modus);
}

// A directory is simply "ein Verzeichnis", as ever.
QString Nichtlesbar(mode_t modus) { return S_ISDIR(modus) ? Art(modus) : KeineDateiText(modus); }

[[noreturn]] void Unlesbar(const QString& pfad, const QString& grund)
{
    throw Dateifehler("Die Datei '", pfad.toStdString(),
                      "' lässt sich nicht öffnen: " + grund.toStdString());
}

// Closes the descriptor unless handed on.
class Deskriptor {
public:
    explicit Deskriptor(int fd) : fd_(fd) { }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    ~Deskriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Wert() const { return fd_; }
    // Gives up ownership by returning the descriptor and leaving -1, so the destructor closes
    // nothing afterwards.
    int Abgeben() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

QString Systemfehlertext(int nummer)
{
    // Zero carries no cause, so no table entry or number is shown for it.
    if (nummer == 0)
        return QStringLiteral("Ursache unbekannt");
    for (const Systemtext& t : Systemtexte)
        if (t.nummer == nummer)
            return QString::fromUtf8(t.text);
    return QStringLiteral("Systemfehler %1").arg(nummer);
}

std::optional<QString> KeineDatei(const QString& pfad)
{
    struct stat status { };
    // A failed stat, for example for a name that does not exist yet, yields nothing, so a new file
    // may be created. stat follows links, so a link is judged by its target.
    if (::stat(QFile::encodeName(pfad).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return KeineDateiText(status.st_mode);
}

void OeffneZumLesen(QFile& datei, const QString& pfad)
{
    // O_NONBLOCK keeps open from waiting for a writer when the name is a FIFO; O_CLOEXEC keeps the
    // descriptor out of programs started later.
    Deskriptor fd(::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status { };
    if (fd.Wert() < 0) {
        // A socket cannot be opened at all (ENXIO): say what it is instead.
        const int nummer = errno;
        if (::stat(QFile::encodeName(pfad).constData(), &status) == 0 && !S_ISREG(status.st_mode))
            Unlesbar(pfad, Nichtlesbar(status.st_mode));
        Unlesbar(pfad, Systemfehlertext(nummer));
    }
    // fstat examines the object actually opened, not the name, which may meanwhile refer to
    // something else.
    if (::fstat(fd.Wert(), &status) != 0)
        Unlesbar(pfad, Systemfehlertext(errno));
    if (!S_ISREG(status.st_mode))
        Unlesbar(pfad, Nichtlesbar(status.st_mode));
    // A regular file never waits; blocking reads again, as QFile expects.
    const int schalter = ::fcntl(fd.Wert(), F_GETFL);
    if (schalter < 0 || ::fcntl(fd.Wert(), F_SETFL, schalter & ~O_NONBLOCK) != 0)
        Unlesbar(pfad, Systemfehlertext(errno));
    datei.setFileName(pfad);
    // AutoCloseHandle makes QFile close the descriptor from here on. It is released from
    // Deskriptor only after this succeeds, so a failed open still closes it.
    if (!datei.open(fd.Wert(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        Unlesbar(pfad, Systemfehlertext(errno));
    fd.Abgeben();
}
