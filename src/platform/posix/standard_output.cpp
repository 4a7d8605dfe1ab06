/*
 * Decides identity by device and inode number together, since an inode number is unique only
 * within one file system.
 */
#include "platform/standard_output.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kolvari {

bool StandardOutputIsFile(const std::string& path) {
    struct stat output {};
    struct stat file {};
    return ::fstat(STDOUT_FILENO, &output) == 0 && ::stat(path.c_str(), &file) == 0 &&
           output.st_dev == file.st_dev && output.st_ino == file.st_ino;
}

}  // namespace kolvari
