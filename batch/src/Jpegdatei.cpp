/*
 * Streams RGB rows into libjpeg at quality 95 through a fixed 64 KiB output buffer, which is
 * flushed into datei_ whenever libjpeg fills it and once more at the end. Fatal libjpeg errors
 * reach Abbruch, which formats the message and longjmps back to OhneFehler, wrapped around each
 * library call, where datei_.Fehlgeschlagen takes over. The order is: construction, which starts
 * compression, then one SchreibeZeile per row, then Fertig.
 */
#include "Jpegdatei.h"

#include <jerror.h>

namespace fraktal::stapel {

namespace {

constexpr int Qualitaet = 95;
constexpr std::size_t Pufferbytes = std::size_t{1} << 16;

// Through the error manager, which does not return.
void Schreibabbruch(j_compress_ptr info)
{
    // Sets a write error code, so that format_message in Abbruch reports the failed write.
    info->err->msg_code = JERR_FILE_WRITE;
    (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
}

} // namespace

// libjpeg reports its errors by longjmp to the setjmp of the call that
// failed; only libjpeg's frames and the trivial callbacks lie between.
template <typename Aufruf>
void Jpegdatei::OhneFehler(const Aufruf& aufruf)
{
    // setjmp returns nonzero only when Abbruch jumps back here. The library call is then abandoned
    // and the error goes to datei_.
    if (setjmp(fehler_.sprung))
        datei_.Fehlgeschlagen(fehler_.text);
    aufruf();
}

Jpegdatei::Jpegdatei(const QString& name, int breite, int hoehe)
    : datei_(name)
    , puffer_(Pufferbytes)
{
    // The error manager is set before jpeg_create_compress, so errors during creation also reach
    // Abbruch.
    zustand_.info.err = jpeg_std_error(&fehler_.mgr);
    fehler_.mgr.error_exit = &Jpegdatei::Abbruch;
    fehler_.mgr.emit_message = &Jpegdatei::Stumm;
    // selbst lets the static callbacks find this object from the destination manager libjpeg hands
    // them.
    ausgabe_.selbst = this;
    ausgabe_.mgr.init_destination = &Jpegdatei::Beginne;
    ausgabe_.mgr.empty_output_buffer = &Jpegdatei::Voll;
    ausgabe_.mgr.term_destination = &Jpegdatei::Ende;
    OhneFehler([&] {
        jpeg_create_compress(&zustand_.info);
        zustand_.info.dest = &ausgabe_.mgr;
        zustand_.info.image_width = static_cast<JDIMENSION>(breite);
        zustand_.info.image_height = static_cast<JDIMENSION>(hoehe);
        zustand_.info.input_components = 3;
        zustand_.info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&zustand_.info);
        jpeg_set_quality(&zustand_.info, Qualitaet, TRUE);
        // Optimised Huffman tables would need a second pass over the whole
        // picture, held in memory.
        zustand_.info.optimize_coding = FALSE;
        jpeg_start_compress(&zustand_.info, TRUE);
    });
}

void Jpegdatei::SchreibeZeile(const std::uint8_t* rgb)
{
    // libjpeg only reads the row.
    JSAMPROW zeile = const_cast<JSAMPLE*>(rgb);
    // Writes one row per call. libjpeg expects image_height rows before jpeg_finish_compress.
    OhneFehler([&] { jpeg_write_scanlines(&zustand_.info, &zeile, 1); });
}

void Jpegdatei::Fertig()
{
    // jpeg_finish_compress calls term_destination (Ende), which writes the last, partly filled
    // buffer before datei_ completes the file.
    OhneFehler([&] { jpeg_finish_compress(&zustand_.info); });
    datei_.Fertig();
}

void Jpegdatei::Abbruch(j_common_ptr info)
{
    // info->err is &fehler_.mgr, set in the constructor, and is read back as its Fehlerziel to
    // reach the message text and the jump target.
    auto* fehler = reinterpret_cast<Fehlerziel*>(info->err);
    (*info->err->format_message)(info, fehler->text);
    std::longjmp(fehler->sprung, 1);
}

void Jpegdatei::Beginne(j_compress_ptr info)
{
    auto* ausgabe = reinterpret_cast<Ausgabe*>(info->dest);
    // Marks the whole buffer as free again.
    ausgabe->mgr.next_output_byte = ausgabe->selbst->puffer_.data();
    ausgabe->mgr.free_in_buffer = ausgabe->selbst->puffer_.size();
}

boolean Jpegdatei::Voll(j_compress_ptr info)
{
    auto* ausgabe = reinterpret_cast<Ausgabe*>(info->dest);
    // empty_output_buffer is called when the buffer is full, so the whole buffer is written before
    // it is reset.
    if (!ausgabe->selbst->Schreibe(ausgabe->selbst->puffer_.size()))
        Schreibabbruch(info);
    Beginne(info);
    return TRUE;
}

void Jpegdatei::Ende(j_compress_ptr info)
{
    auto* ausgabe = reinterpret_cast<Ausgabe*>(info->dest);
    // Only the used part is written. For example, with 1000 bytes still free, 65536 - 1000 = 64536
    // bytes go out.
    if (!ausgabe->selbst->Schreibe(ausgabe->selbst->puffer_.size() - ausgabe->mgr.free_in_buffer))
        Schreibabbruch(info);
}

// A false return makes Voll and Ende raise libjpeg's write error.
bool Jpegdatei::Schreibe(std::size_t laenge) { return datei_.Schreibe(puffer_.data(), laenge); }

} // namespace fraktal::stapel
