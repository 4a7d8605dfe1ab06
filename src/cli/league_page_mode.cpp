// The league page mode: its options wired to the page (league/make_league_page.h),
// the page written at once, on standard output or in the file of -o.
#include <cstdlib>
#include <optional>
#include <string>

#include "cli/batch_mode_parts.h"
#include "cli/exit_status.h"
#include "cli/help.h"
#include "cli/message_line.h"
#include "cli/modes.h"
#include "league/make_league_page.h"
#include "league/page_facts.h"
#include "program_version.h"

namespace kolvari::cli {

int RunLeaguePageMode(const ModeContext& context) {
    const Options& options = context.options;
    // Asked for before anything is written: a page dated otherwise than asked
    // would not be the same page made again.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); league::SourceDateEpochIsMalformed(epoch)) {
        return UsageError(context.err, std::string("SOURCE_DATE_EPOCH '") + epoch +
                                           "' is not a whole number of seconds since 1970-01-01 00:00 UTC");
    }
    std::optional<BatchOutput> output = OpenBatchOutput(context);
    if (!output) {
        return kExitFailure;
    }
    league::PageSettings settings;
    // The page is written at the end: the progress line may share its terminal.
    settings.batch = BatchSettingsFor(context, false);
    settings.program = std::string(kProgram) + " " + kProgramVersion;
    if (options.pictures) {
        settings.picturesBeside = options.reportPath;
    }
    const league::MadePage page = league::MakeLeaguePage(context.raceFiles, settings, context.err, MessageLine);

    const bool written = output->Write(page.html) && output->Finish();
    if (!written) {
        ReportOutputUnwritten(context, *output);
    }
    return written && page.picturesWritten && page.batch.failedLoads == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace kolvari::cli
