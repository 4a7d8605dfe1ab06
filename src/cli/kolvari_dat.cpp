/*
 * Takes a command line from its arguments to its exit status. The options are parsed first, then a
 * mode is chosen, its outputs are checked, and only then does the mode run, so a refusal comes
 * before the mode has written anything. Both public functions share Run: one takes the separator
 * from its caller and shows no progress, the other asks the platform about the terminals and the
 * regional settings.
 */
#include "cli/kolvari_dat.h"

#include <iostream>
#include <optional>

#include "cli/help.h"
#include "cli/message_line.h"
#include "cli/mode_choice.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "cli/output_check.h"
#include "cli/terminal_output.h"
#include "platform/console.h"
#include "platform/decimal_separator.h"

namespace kolvari::cli {
namespace {

// Nothing here formats a number: every text is written as it is, so the C
// library's locale has no say in the output.

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const std::function<DecimalSeparator()>& decimalSeparator, bool errIsTerminal, bool outIsErrTerminal,
        std::size_t (*errColumns)()) {
    const Options options = ParseOptions(arguments);
    switch (options.action) {
    case Options::Action::Help:
        PrintHelp(out);
        break;
    case Options::Action::Version:
        PrintVersion(out);
        break;
    case Options::Action::UsageError:
        return UsageError(err, options.error);
    case Options::Action::Run: {
        const ChosenMode chosen = ChooseMode(options, err);
        if (chosen.exitStatus) {
            return *chosen.exitStatus;
        }
        const ModeEntry& mode = FindMode(chosen.mode);
        if (const std::optional<int> refused =
                RefuseBadOutputs(mode, options, chosen.raceFiles, &out == &std::cout, err)) {
            return *refused;
        }
        const int status =
            mode.run(ModeContext {options, chosen.raceFiles, out, err, decimalSeparator, errIsTerminal,
                                  outIsErrTerminal, errColumns});
        // Only a success is lowered: a run that read its files but met an unreadable or empty
        // folder returns 1 instead of 0, while a 2 from the mode stays 2.
        return status == kExitSuccess && chosen.foldersFailed ? kExitFailure : status;
    }
    }
    // Reached by the help and the version only. Their text may still be buffered, so a failed
    // write shows after the flush.
    out.flush();
    if (!out) {
        Message(err, CannotWriteStandardOutput());
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace

int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<DecimalSeparator()>& decimalSeparator) {
    // No terminal handling here, even if the caller passes std::cout.
    return Run(arguments, out, err, decimalSeparator, false, false, nullptr);
}

int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::streambuf* const original = out.rdbuf();
    std::optional<TerminalOutput> onTerminal;
    if (&out == &std::cout && StandardOutputIsTerminal()) {
        onTerminal.emplace(*original);
        out.rdbuf(&*onTerminal);
    }
    // A progress line only where a person watches: standard error on a terminal.
    const int status = Run(arguments, out, err, RegionalDecimalSeparator, StandardErrorIsTerminal(),
                           &out == &std::cout && StandardOutputIsStandardErrorTerminal(), StandardErrorColumns);
    if (onTerminal) {
        // Flushed while the replacement buffer is still installed; afterwards a flush would reach
        // only the original one.
        out.flush();
        out.rdbuf(original);
    }
    return status;
}

}  // namespace kolvari::cli
