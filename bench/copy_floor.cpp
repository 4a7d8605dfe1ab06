// The floor of one race file's process: a statically linked program that
// reads its file in 256 KiB blocks and writes each to standard output, as cat
// does, without the dynamic loader cat pays at every start. kolvari-dat
// cannot start, read and write faster than this.
//   copy_floor FILE
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {
char buffer[256 * 1024];
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: copy_floor FILE\n", stderr);
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t written = 0; written < got;) {
            const ssize_t now = ::write(STDOUT_FILENO, buffer + written, static_cast<std::size_t>(got - written));
            if (now < 0) {
                std::perror("write");
                return 1;
            }
            written += now;
        }
    }
    ::close(fd);
    return 0;
}
