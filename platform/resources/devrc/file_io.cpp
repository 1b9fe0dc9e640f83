/*
 * Reads whole files into memory through a binary stream. Replaces files through the device's
 * durable writer, turning its errno-style code into a message.
 */
#include "file_io.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "base/durable_file.h"

namespace devrc {

Result<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{std::strerror(errno)};
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // Reaching end of file sets eof and fail but not bad, so only a real read failure is reported.
    if (in.bad()) {
        return Error{"read error"};
    }
    return data;
}

Result<bool> WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    if (const int error = device::ReplaceFile(device::SystemFiles(), path,
                                              std::span(contents.data(), contents.size()));
        error != 0) {
        return Error{"cannot write " + path.string() + ": " + std::strerror(error)};
    }
    return true;
}

}  // namespace devrc
