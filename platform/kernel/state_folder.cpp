/*
 * Checks the state folder and then its "store" subfolder with lstat, making either when missing,
 * and turns any problem into a message naming that folder.
 */
#include "kernel/state_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace device {

namespace {

// Empty when `folder` is (or is now made) a real folder.
std::string RealFolderProblem(const std::filesystem::path& folder, const char* what) {
    struct stat st;
    // lstat reports a symbolic link as itself rather than following it, so a link is refused
    // below.
    if (::lstat(folder.c_str(), &st) != 0) {
        // Only a missing path is made; any other failure, such as no permission, is reported.
        if (errno != ENOENT) {
            return "cannot reach the " + std::string(what) + " " + folder.string() + ": " +
                   std::strerror(errno);
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "cannot make the " + std::string(what) + " " + folder.string() + ": " +
                   error.message();
        }
        // Looked at again after making it, so the link and folder tests below see what now stands
        // there.
        if (::lstat(folder.c_str(), &st) != 0) {
            return "cannot reach the " + std::string(what) + " " + folder.string() + ": " +
                   std::strerror(errno);
        }
    }
    if (S_ISLNK(st.st_mode)) {
        return "the " + std::string(what) + " " + folder.string() +
               " is a symbolic link; it must be a real folder";
    }
    if (!S_ISDIR(st.st_mode)) {
        return "the " + std::string(what) + " " + folder.string() + " is not a folder";
    }
    return {};
}

}  // namespace

std::string PrepareStateFolder(const std::filesystem::path& folder) {
    if (std::string problem = RealFolderProblem(folder, "state folder"); !problem.empty()) {
        return problem;
    }
    // The store is checked only once the folder itself is a real folder, so nothing is made
    // through a link.
    return RealFolderProblem(folder / "store", "object store");
}

}  // namespace device
