// The executable's version record, kept in an ELF section of its own so that
// it can be read without running the program:
//   readelf -p .velmorand.version ruridoduzadezuri
//
// Format: a sequence of ASCII entries "Key=Value", each ended by one NUL
// byte, nothing else in the section. Keys are letters only and appear once.
// Language is the Windows language id (0x0407: German, Germany) and CodePage
// the code page the texts are meant in; the values are plain ASCII, so they
// read the same in code page 1252 and in UTF-8.

#include "fraktal/Version.h"

#include <array>
#include <cstddef>

namespace {

// The texts one after the other without their NULs, then one NUL.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> Eintrag(const char (&... teile)[N])
{
    std::array<char, (N + ...) - sizeof...(N) + 1> e{};
    std::size_t i = 0;
    for (const char* teil : {static_cast<const char*>(teile)...})
        for (; *teil != '\0'; ++teil)
            e[i++] = *teil;
    return e;
}

// The entries back to back, each with its NUL.
template <std::size_t... N>
constexpr std::array<char, (N + ...)> Folge(const std::array<char, N>&... eintraege)
{
    std::array<char, (N + ...)> f{};
    std::size_t i = 0;
    ((([&] {
         for (const char c : eintraege)
             f[i++] = c;
     })()),
     ...);
    return f;
}

[[gnu::used, gnu::section(".velmorand.version")]] constexpr auto versionsinfo =
    Folge(Eintrag("FileVersion=", fraktal::Dateiversion),
          Eintrag("ProductVersion=", fraktal::Produktversion), Eintrag("Language=0x0407"),
          Eintrag("CodePage=1252"), Eintrag("FileDescription=Velmorand"),
          Eintrag("ProductName=Ruridoduzadezuri"), Eintrag("InternalName=Ruridoduzadezuri"),
          Eintrag("OriginalFilename=ruridoduzadezuri"), Eintrag("CompanyName=Velmorand-Projekt"),
          Eintrag("LegalCopyright=Copyright (C) 2026 Velmorand-Projekt"));

} // namespace
