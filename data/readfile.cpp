// Opening a file the program reads, so that no special file can block or hang it.
#include "readfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TReadFile::TReadFile(const std::string &path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        error = errno;
        return;
    }
    if (!S_ISREG(status.st_mode))
        return;
    // O_NONBLOCK: should the path have become a FIFO meanwhile, opening it does not wait for
    // a writer; the check below then refuses it.
    descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return;
    }
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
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
