/*
 * Checks an ELF file before the host's loader maps it. It reads the header with pread and matches
 * its identification against this build's word size and byte order. It then bounds-checks the
 * program and section header tables and every segment against the file size with Inside, which
 * cannot overflow. The first problem found comes back as a message, and an empty string means
 * every check passed.
 */
#include "kernel/elf_image.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace device {

namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kByteOrder = ELFDATA2MSB;
#endif
// Both constants come from the build itself, so only modules of the same pointer width and
// endianness as the host pass.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

bool ReadAt(int fd, void* buffer, size_t size, uint64_t offset) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        // pread may return fewer bytes than asked, so the loop continues from where it stopped; a
        // return of zero at end of file, or an error, fails rather than looping forever.
        const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= size_t(got);
        offset += uint64_t(got);
    }
    return true;
}

// [offset, offset + count * size) inside a file of `fileSize` bytes, with no
// overflow on the way.
bool Inside(uint64_t offset, uint64_t count, uint64_t size, uint64_t fileSize) {
    // Division stands in for count * size, which could wrap: with fileSize 1000, count 10 and size
    // 200, 200 > 100 rejects before 2000 is formed. A count of zero gives length 0.
    if (count != 0 && size > fileSize / count) {
        return false;
    }
    const uint64_t length = count * size;
    // offset is checked first, so fileSize - offset cannot wrap, and offset + length is never
    // computed.
    return offset <= fileSize && length <= fileSize - offset;
}

}  // namespace

std::string CheckElfImage(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        return "cannot read the module file";
    }
    const auto fileSize = static_cast<uint64_t>(status.st_size);
    ElfW(Ehdr) header{};
    if (fileSize < sizeof header || !ReadAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return "not a module (no ELF header)";
    }
    if (header.e_ident[EI_CLASS] != kClass || header.e_ident[EI_DATA] != kByteOrder ||
        header.e_type != ET_DYN) {
        return "not a module for this device";
    }
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 ||
        !Inside(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), fileSize)) {
        return "damaged module: the program headers lie outside the file";
    }
    // A file with no section headers (e_shnum 0) skips this check.
    if (header.e_shnum != 0 &&
        (header.e_shentsize != sizeof(ElfW(Shdr)) ||
         !Inside(header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr)), fileSize))) {
        return "damaged module: the section headers lie outside the file (cut short?)";
    }
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff)) {
        return "cannot read the module file";
    }
    for (const ElfW(Phdr) & segment : segments) {
        // Each segment is checked as one item of p_filesz bytes, so all of its file bytes must
        // exist.
        if (!Inside(segment.p_offset, 1, segment.p_filesz, fileSize)) {
            return "damaged module: a segment runs past the end of the file (cut short?)";
        }
        if (segment.p_type == PT_LOAD && segment.p_filesz > segment.p_memsz) {
            return "damaged module: a segment is larger in the file than in memory";
        }
    }
    return {};
}

}  // namespace device
