#pragma once

// The tables the system's loader reads once, as it fixes up the program's
// addresses at start (the relocations: 260 kB in this program, most of them
// the virtual tables' entries that point into the toolkit), are mapped from
// the executable and stay in the process's memory for its whole life, though
// nothing reads them again. releaseLoadTables() hands their pages back to the
// system (they are the file's pages, and come back from it should anything
// read them). Only where the program is an ELF file loaded by glibc; elsewhere
// it does nothing.

namespace LoadTables {

// The bytes of the program's load tables handed back (0 where nothing was).
long releaseLoadTables();

}  // namespace LoadTables
