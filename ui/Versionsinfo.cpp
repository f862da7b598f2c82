// The executable's version record, kept in an ELF section of its own.
