/*
 * Calls the command as a plain function on two string streams, with a callback that yields the
 * given separator, and returns status and texts together.
 */
#include "support/in_process_run.h"

#include <sstream>

#include "cli/kolvari_dat.h"

namespace kolvari::testing {

InProcessRun RunInProcess(const std::vector<std::string>& arguments, char separator) {
    std::ostringstream out;
    std::ostringstream err;
    InProcessRun run;
    run.status = cli::RunKolvariDat(arguments, out, err, [separator] { return separator; });
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace kolvari::testing
