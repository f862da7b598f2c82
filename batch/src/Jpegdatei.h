#pragma once

#include "Bilddatei.h"
#include "Zieldatei.h"

#include <QString>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace fraktal::stapel {

// libjpeg's largest side.
inline constexpr int JpegHoechstmass = JPEG_MAX_DIMENSION;

// A baseline JPEG picture at quality 95, each row handed to libjpeg as it
// comes (libjpeg keeps a band of 8 or 16 rows), into a Zieldatei.
class Jpegdatei final : public Bilddatei {
public:
    // 1 <= breite, hoehe <= JpegHoechstmass.
    Jpegdatei(const QString& name, int breite, int hoehe);

    void SchreibeZeile(const std::uint8_t* rgb) override;
    void Fertig() override;

private:
    // libjpeg's error manager first, so that libjpeg's pointer to it is
    // one to the whole.
    struct Fehlerziel {
        jpeg_error_mgr mgr;
        std::jmp_buf sprung;
        char text[JMSG_LENGTH_MAX];
    };
    struct Ausgabe {
        jpeg_destination_mgr mgr;
        Jpegdatei* selbst;
    };

    template <typename Aufruf>
    void OhneFehler(const Aufruf& aufruf);

    static void Abbruch(j_common_ptr info);
    static void Stumm(j_common_ptr, int) { }
    static void Beginne(j_compress_ptr info);
    static boolean Voll(j_compress_ptr info);
    static void Ende(j_compress_ptr info);
    bool Schreibe(std::size_t laenge);

    // libjpeg's state, freed also when the constructor throws (before the
    // error manager and the buffer it uses).
    struct Zustand {
        Zustand() = default;
        Zustand(const Zustand&) = delete;
        Zustand& operator=(const Zustand&) = delete;
        ~Zustand() { jpeg_destroy_compress(&info); }
        jpeg_compress_struct info{};
    };

    Zieldatei datei_;
    Fehlerziel fehler_{};
    Ausgabe ausgabe_{};
    std::vector<JOCTET> puffer_;
    Zustand zustand_;
};

} // namespace fraktal::stapel
