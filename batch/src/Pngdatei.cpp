/*
 * Writes a PNG picture through libpng into a Zieldatei. The constructor sets up libpng's state,
 * sends its output to the static callbacks Schreibe and Leere, and writes the header.
 * SchreibeZeile passes rows on, and Fertig writes the end before the Zieldatei is finished. Every
 * libpng call runs inside OhneFehler, so an error raised in libpng jumps back there and becomes a
 * call to the Zieldatei's Fehlgeschlagen. A failed write or flush in the callbacks raises
 * png_error and takes the same path.
 */
#include "Pngdatei.h"

#include "Befehlsfehler.h"

#include <csetjmp>

namespace fraktal::stapel {

namespace {

// libpng reports its errors by longjmp to the setjmp of the call that
// failed; only libpng's frames and the trivial write callback lie between.
template <typename Aufruf>
bool OhneFehler(png_structp png, const Aufruf& aufruf)
{
    // setjmp returns zero on the first pass, so aufruf runs; when Abbruch calls png_longjmp,
    // control comes back here with a nonzero value and false is returned.
    if (setjmp(png_jmpbuf(png)))
        return false;
    aufruf();
    return true;
}

// Silent: the error reaches the user as a Schreibfehler.
[[noreturn]] void Abbruch(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void Warnung(png_structp, png_const_charp) { }

} // namespace

Pngdatei::Pngdatei(const QString& name, int breite, int hoehe) : datei_(name)
{
    zustand_.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &Abbruch, &Warnung);
    if (zustand_.png != nullptr)
        zustand_.info = png_create_info_struct(zustand_.png);
    // Checking info alone covers both failures, because info stays null when the write struct
    // could not be made.
    if (zustand_.info == nullptr)
        throw Schreibfehler("Zu wenig Speicher für die PNG-Datei");
    png_set_write_fn(zustand_.png, this, &Pngdatei::Schreibe, &Pngdatei::Leere);
    const bool gut = OhneFehler(zustand_.png, [&] {
        png_set_IHDR(zustand_.png, zustand_.info, static_cast<png_uint_32>(breite),
                     static_cast<png_uint_32>(hoehe), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(zustand_.png, zustand_.info);
    });
    if (!gut)
        datei_.Fehlgeschlagen();
}

void Pngdatei::SchreibeZeile(const std::uint8_t* rgb)
{
    if (!OhneFehler(zustand_.png, [&] { png_write_row(zustand_.png, rgb); }))
        datei_.Fehlgeschlagen();
}

void Pngdatei::Fertig()
{
    if (!OhneFehler(zustand_.png, [&] { png_write_end(zustand_.png, nullptr); }))
        datei_.Fehlgeschlagen();
    datei_.Fertig();
}

void Pngdatei::Schreibe(png_structp png, png_bytep daten, png_size_t laenge)
{
    auto* selbst = static_cast<Pngdatei*>(png_get_io_ptr(png));
    if (!selbst->datei_.Schreibe(daten, laenge))
        png_error(png, "write");
}

void Pngdatei::Leere(png_structp png)
{
    auto* selbst = static_cast<Pngdatei*>(png_get_io_ptr(png));
    if (!selbst->datei_.Leere())
        png_error(png, "flush");
}

} // namespace fraktal::stapel
