/*
 * Renders an SVG by running the external rsvg-convert program into a temporary PNG and then
 * decoding that PNG. Two temporary files are created first, one for the image and one for the
 * tool's stderr, and both are removed when RenderSvg returns. An error comes back when the tool
 * cannot be started, when it exits with a failure (its first stderr line is quoted), when decoding
 * fails, or when the decoded image is not the size asked for.
 */
#include "svg_renderer.h"

#include <fcntl.h>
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

// Passed to posix_spawnp so the tool inherits this process's environment, PATH included.
extern char** environ;

namespace devrc {
namespace {

// A temporary file that is removed when it goes out of scope.
class TempFile {
  public:
    explicit TempFile(const std::string& suffix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("devrc-XXXXXX" + suffix)).string();
        // mkstemps replaces the X's and keeps the suffix of the given length, so the file keeps
        // its extension; only the name is needed, so the descriptor is closed at once. On failure
        // path_ stays empty, which the caller checks.
        int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        if (fd >= 0) {
            close(fd);
            path_ = pattern;
        }
    }
    ~TempFile() {
        if (!path_.empty()) {
            std::error_code ignored;
            // The error_code overload keeps the destructor from throwing.
            std::filesystem::remove(path_, ignored);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Runs `args` (a program found on PATH) with its stderr going to `errors`, and
// gives its exit status, or -1 when it cannot be run.
int Run(std::vector<std::string> args, const std::filesystem::path& errors) {
    std::vector<char*> argv;
    // argv points into `args`, which is taken by value, so the strings live until the spawn is
    // done.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stderr goes to the truncated errors file, while stdout is inherited.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_TRUNC,
                                     0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // A child killed by a signal also gives -1, the same as one that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first line of what a tool wrote to stderr.
std::string FirstLine(const std::vector<uint8_t>& text) {
    std::string line(text.begin(), text.end());
    // With no newline, find gives npos and the whole text is kept.
    line = line.substr(0, line.find('\n'));
    return line.empty() ? "no reason given" : line;
}

}  // namespace

Result<Image> RenderSvg(const std::filesystem::path& svg, PixelSize size) {
    TempFile png(".png");
    TempFile errors(".txt");
    if (png.path().empty() || errors.path().empty()) {
        return Error{"cannot create a temporary file"};
    }
    int status = Run({"rsvg-convert", "--format=png", "--width=" + std::to_string(size.width),
                      "--height=" + std::to_string(size.height), "--output=" + png.path().string(),
                      svg.string()},
                     errors.path());
    if (status < 0) {
        return Error{"cannot run rsvg-convert (install librsvg2-bin)"};
    }
    if (status != 0) {
        return Error{"rsvg-convert: " + FirstLine(Slurp(errors.path()))};
    }
    Result<Image> image = DecodePng(Slurp(png.path()));
    // The size is checked only after a successful decode; a decode error is returned unchanged.
    if (image.ok() && (image.value().width != size.width || image.value().height != size.height)) {
        return Error{"rsvg-convert rendered it at another size"};
    }
    return image;
}

}  // namespace devrc
