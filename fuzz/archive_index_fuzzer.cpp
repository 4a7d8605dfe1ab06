// The archive's index as a stranger (or a crash) may leave it: any bytes are
// read without a fault, every line believed names a plain race file and
// reads back the same when written again, and no line is counted twice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_index.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kolvari::archive;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedIndex parsed = ParseIndex(text);
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n';
    }
    FUZZ_CHECK(parsed.runs.size() + parsed.badLines <= lines + 1, "no line counted twice");
    FUZZ_CHECK(parsed.firstLineRight || (parsed.runs.empty() && parsed.badLines == 0),
               "nothing believed without the first line");
    std::string again(kIndexFirstLine);
    for (const ArchivedRun& run : parsed.runs) {
        FUZZ_CHECK(IsPlainRaceFileName(run.fileName), "a plain race file's name");
        FUZZ_CHECK(run.runId.empty() || run.runId.size() == 32, "a run's id or none");
        again += IndexLine(run);
    }
    const ParsedIndex reread = ParseIndex(again);
    FUZZ_CHECK(reread.badLines == 0 && reread.runs == parsed.runs, "written again, read back the same");
    return 0;
}
