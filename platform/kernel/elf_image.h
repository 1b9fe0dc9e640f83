// Whether a module file is whole enough for the host's loader to map: the
// loader maps every segment its headers name and touches them as memory, so
// a segment that runs past the end of a cut file would fault the whole host
// (SIGBUS) instead of failing the load.
#pragma once

#include <string>

namespace device {

// Checks the ELF file open at `fd`: its identification (this host's class
// and byte order, a shared object), and that the program and section header
// tables and every segment lie inside the file. Empty when they do, else
// what is wrong.
std::string CheckElfImage(int fd);

}  // namespace device
