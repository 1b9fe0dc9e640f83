/*
 * Translates in both directions between host errno values and the device's error codes. Values
 * with no case of their own fall to ERROR_GEN_FAILURE one way and to EINVAL the other.
 */
#include "store/host_errors.h"

#include <cerrno>

#include "winerror.h"

namespace device {

// Several errno values share one code, so a round trip is not always the identity: EISDIR becomes
// ERROR_ACCESS_DENIED, which ErrnoFromError turns into EACCES.
DWORD ErrorFromErrno(int error) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case ELOOP:
        case EROFS:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return ERROR_GEN_FAILURE;
    }
}

// Both "not found" codes come back as ENOENT, so ENOTDIR goes to ERROR_PATH_NOT_FOUND and returns
// as ENOENT.
int ErrnoFromError(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
            return ENOSPC;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
            return ENOMEM;
        // Codes with no case here, such as ERROR_DIR_NOT_EMPTY or ERROR_INVALID_PARAMETER, all
        // become EINVAL.
        default:
            return EINVAL;
    }
}

}  // namespace device
