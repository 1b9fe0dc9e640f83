// The C streams the device hands out for its files: host FILE objects over a
// file descriptor, so that the host's fclose, fread, fwrite, fseek, ftell and
// feof work on them.
//
// Text mode does what the platform's runtime does: "\n" is written as "\r\n",
// and "\r\n" reads back as "\n" (a lone "\r" stays). Positions from ftell in
// text mode are only good for fseek back to them, as on the platform.
#pragma once

#include <stdio.h>

#include <memory>

namespace device {

class StoreSpace;

// Takes ownership of `fd` (closed by fclose, or here on failure). `mode` is the
// host fopen mode matching how `fd` was opened ("r", "r+", "w", "w+", "a",
// "a+"). With `space`, a write that would take the store past its capacity
// fails with ENOSPC and writes nothing. Returns nullptr with errno set on
// failure.
FILE* OpenFileStream(int fd, const char* mode, bool text,
                     std::shared_ptr<const StoreSpace> space = nullptr);

}  // namespace device
