// The report of any summary, every float pattern included: twenty lines, and
// the "," report equals the "." report apart from the separator.
#include <cstddef>
#include <cstdint>

#include "byte_cursor.h"
#include "report_check.h"
#include "summary_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kolvari::fuzz::ByteCursor cursor(data, size);
    kolvari::fuzz::CheckReportsAgree(kolvari::fuzz::SummaryFromBytes(cursor));
    return 0;
}
