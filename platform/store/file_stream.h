// The C streams the device hands out for its files: host FILE objects over a
// file descriptor, so that the host's fclose, fread, fwrite, fseek, ftell and
// feof work on them.
//
// Text mode does what the platform's runtime does: "\n" is written as "\r\n",
// and "\r\n" reads back as "\n" (a lone "\r" stays). Positions from ftell in
// text mode are only good for fseek back to them, as on the platform.
#pragma once

#include <stdio.h>

#include <filesystem>

#include "base/host_files.h"
#include <memory>

namespace device {

class StoreSpace;

// Takes ownership of `fd` (closed by fclose, or here on failure). `mode` is the
// host fopen mode matching how `fd` was opened ("r", "r+", "w", "w+", "a",
// "a+"). Returns nullptr with errno set on failure.
FILE* OpenFileStream(int fd, const char* mode, bool text);
// A stream that may write: its writes go through `files`, and when it closes
// after writing (or having made the file) the file is synced and then the
// folder that holds it, as a write to the store is durable once the file is
// closed. With `space`, the store's capacity holds: a write stores what fits
// and fwrite reports the short count (errno ENOSPC); once any write of the
// stream fell short, its fclose fails with that error too, so bytes the
// stream's buffer had taken and could not store are never lost unreported.
FILE* OpenWritingStream(int fd, const char* mode, bool text, HostFiles& files,
                        std::filesystem::path folder, bool made,
                        std::shared_ptr<const StoreSpace> space = nullptr);

}  // namespace device
