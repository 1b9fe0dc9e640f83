#include "svg_renderer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_decoder.h"

extern char** environ;

namespace devrc {
namespace {

// A temporary file that is removed when it goes out of scope.
class TempFile {
  public:
    TempFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "devrc-XXXXXX.png").string();
        int fd = mkstemps(pattern.data(), 4);
        if (fd >= 0) {
            close(fd);
            path_ = pattern;
        }
    }
    ~TempFile() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Runs `args` (a program found on PATH) and gives its exit status, or -1.
int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Result<Image> RenderSvg(const std::filesystem::path& svg, PixelSize size) {
    TempFile png;
    if (png.path().empty()) {
        return Error{"cannot create a temporary file"};
    }
    int status = Run({"rsvg-convert", "--format=png", "--width=" + std::to_string(size.width),
                      "--height=" + std::to_string(size.height), "--output=" + png.path().string(),
                      svg.string()});
    if (status != 0) {
        return Error{status < 0 ? "cannot run rsvg-convert (install librsvg2-bin)"
                                : "rsvg-convert failed to render it"};
    }
    std::ifstream in(png.path(), std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    Result<Image> image = DecodePng(data);
    if (image.ok() && (image.value().width != size.width || image.value().height != size.height)) {
        return Error{"rsvg-convert rendered it at another size"};
    }
    return image;
}

}  // namespace devrc
