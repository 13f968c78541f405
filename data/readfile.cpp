// Opening a file the program reads, so that no special file can block or hang it.
#include "readfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// O_NONBLOCK: should the path have become a FIFO since it was looked at, opening it does not
// wait for a writer; the check that follows then refuses it.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

// Where the kernel cannot resolve a path beneath a folder (before Linux 5.6, or where a
// sandbox forbids it), the resolved paths are compared instead. This lets a path step out and
// back in, which the kernel refuses, but it too opens no file outside the folder.
int OpenInsideByResolvedPath(const std::string &folder, const std::string &relativePath) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error)
        return -1;
    const std::filesystem::path file = std::filesystem::canonical(root / relativePath, error);
    if (error)
        return -1;
    const auto [rootEnd, fileRest] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end() || fileRest == file.end()) {
        errno = EXDEV;
        return -1;
    }
    return open(file.c_str(), ReadFlags | O_NOFOLLOW);
}

// One system call resolves the path and refuses, atomically, any step out of the folder.
int OpenInside(int folderDescriptor, const std::string &folder, const std::string &relativePath) {
    open_how how{};
    how.flags = ReadFlags;
    how.resolve = RESOLVE_BENEATH;
    const auto opened = static_cast<int>(
        syscall(SYS_openat2, folderDescriptor, relativePath.c_str(), &how, sizeof how));
    if (opened < 0 && (errno == ENOSYS || errno == EPERM))
        return OpenInsideByResolvedPath(folder, relativePath);
    return opened;
}

// The kernel's own files: they pass as regular, but they hold what the system is and does (a
// process's environment, its kernel log, which reading consumes), not data for the quiz.
bool IsOnPseudoFileSystem(int descriptor) {
    struct statfs system {};
    if (fstatfs(descriptor, &system) != 0)
        return true;
    switch (static_cast<unsigned long>(system.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

TReadFile::TReadFile(const std::string &path) {
    Open([&](struct stat &status) { return stat(path.c_str(), &status); },
         [&] { return open(path.c_str(), ReadFlags); });
}

TReadFile::TReadFile(const std::string &folder, const std::string &relativePath) {
    const int folderDescriptor = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0) {
        error = errno;
        return;
    }
    // The first look may follow a link out of the folder; it only tells the kind of file,
    // and the opening refuses the link.
    Open(
        [&](struct stat &status) {
            return fstatat(folderDescriptor, relativePath.c_str(), &status, 0);
        },
        [&] { return OpenInside(folderDescriptor, folder, relativePath); });
    close(folderDescriptor);
}

template <typename StatPath, typename OpenPath>
void TReadFile::Open(const StatPath &statPath, const OpenPath &openPath) {
    struct stat status {};
    if (statPath(status) != 0) {
        error = errno;
        return;
    }
    if (!S_ISREG(status.st_mode))
        return;
    descriptor = openPath();
    if (descriptor < 0) {
        error = errno;
        return;
    }
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        IsOnPseudoFileSystem(descriptor)) {
        close(descriptor);
        descriptor = -1;
        return;
    }
    size = static_cast<std::uintmax_t>(status.st_size);
}

TReadFile::~TReadFile() {
    if (descriptor >= 0)
        close(descriptor);
}
