// Opening a file the program reads, so that no special file can block or hang it.
#pragma once

#include <cstdint>
#include <string>

// A file opened for reading only if it is a regular file once symbolic links are followed, and
// not one of the kernel's own (in /proc, /sys and the like). A FIFO, a device, a socket or a
// folder is never read; it is not even opened when that shows beforehand, and the opening
// never blocks.
class TReadFile {
public:
    explicit TReadFile(const std::string &path);
    // The file at the relative path inside the folder, which resolving the path may not
    // leave: when ".." or a symbolic link leads elsewhere, the file is not open and Error()
    // is EXDEV.
    TReadFile(const std::string &folder, const std::string &relativePath);
    ~TReadFile();
    TReadFile(const TReadFile &) = delete;
    TReadFile &operator=(const TReadFile &) = delete;

    bool IsOpen() const { return descriptor >= 0; }
    // Why the file is not open: the system's error number, or 0 when the path names
    // something other than a regular file.
    int Error() const { return error; }
    int Descriptor() const { return descriptor; }
    // The size when it was opened.
    std::uintmax_t Size() const { return size; }

private:
    template <typename StatPath, typename OpenPath>
    void Open(const StatPath &statPath, const OpenPath &openPath);

    int descriptor = -1;
    int error = 0;
    std::uintmax_t size = 0;
};
