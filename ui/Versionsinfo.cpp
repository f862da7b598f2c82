// The executable's version record, kept in an ELF section of its own so that
// it can be read without running the program:
//   readelf -p .velmorand.version ruridoduzadezuri
//
// Format: a sequence of ASCII entries "Key=Value", each ended by one NUL
// byte, nothing else in the section. Keys are letters only and appear once.
// Language is the Windows language id (0x0407: German, Germany) and CodePage
// the code page the texts are meant in; the values are plain ASCII, so they
// read the same in code page 1252 and in UTF-8.

namespace {

// Each literal ends with an explicit NUL; the array's own terminator ends the
// last entry.
[[gnu::used, gnu::section(".velmorand.version")]] const char versionsinfo[] =
    "FileVersion=5.1.4.8\0"
    "ProductVersion=5.3\0"
    "Language=0x0407\0"
    "CodePage=1252\0"
    "FileDescription=Velmorand\0"
    "ProductName=Ruridoduzadezuri\0"
    "InternalName=Ruridoduzadezuri\0"
    "OriginalFilename=ruridoduzadezuri\0"
    "CompanyName=Velmorand-Projekt\0"
    "LegalCopyright=Copyright (C) 2026 Velmorand-Projekt";

}
