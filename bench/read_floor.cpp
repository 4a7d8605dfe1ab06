// The I/O floor of a run over many race files: read() every file under the
// given folders into one reused 256 KiB buffer and do nothing with the bytes.
// kolvari-dat cannot read the files faster than this.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

int main(int argc, char** argv) {
    std::vector<char> buffer(256 * 1024);
    unsigned long long bytes = 0;
    unsigned long long files = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) {
                continue;
            }
            const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                std::perror(entry.path().c_str());
                return 1;
            }
            for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
                bytes += static_cast<unsigned long long>(got);
            }
            ::close(fd);
            ++files;
        }
    }
    std::printf("%llu files, %llu bytes\n", files, bytes);
    return 0;
}
