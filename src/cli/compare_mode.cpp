// The compare mode: two runs side by side - the split table and the figures
// as text, CSV or JSON Lines, on standard output or in the file of -o - and
// the pictures of both asked for (--graph, --map, --delta).
#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>

#include "analysis/identify_track.h"
#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "cli/exit_status.h"
#include "cli/message_line.h"
#include "cli/modes.h"
#include "compare/comparison_table.h"
#include "compare/run_alignment.h"
#include "compare/run_comparison.h"
#include "compare/track_agreement.h"
#include "pictures/drawn_runs.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/run_label.h"
#include "text/terminal_text.h"
#include "text/windows_1252.h"

namespace kolvari::cli {
namespace {

// One line naming a run: its path, racer (in UTF-8, as the tables have it)
// and track, what is missing said in words, for a terminal: nothing in a name
// can act on it.
std::string RunLine(const char* label, const std::string& path, const RaceSummary& summary) {
    const std::string name =
        summary.RacerName.empty() ? std::string("no name") : Windows1252ToUtf8(summary.RacerName);
    return label + TerminalText(path) + " (" + TerminalText(name) + ", " + TerminalText(TrackInWords(summary.TrackName)) +
           ")\n";
}

// The two lines naming the runs above the text comparison, and an empty line.
std::string ComparisonHeader(const std::string& referencePath, const RaceSummary& reference,
                             const std::string& runPath, const RaceSummary& run) {
    return RunLine("Reference: ", referencePath, reference) + RunLine("Run:       ", runPath, run) + "\n";
}

// The warning when the runs' tracks differ, or the track of one or both was
// not identified; empty when they agree.
std::string TrackWarning(const RaceSummary& reference, const RaceSummary& run) {
    const auto notIdentified = [](const char* whose, const RaceSummary& summary) {
        return std::string("warning: the ") + whose + " track was not identified" +
               (summary.TrackName.empty() ? " (no moving frame)" : "") + "; compared all the same";
    };
    switch (AgreementOf(reference, run)) {
    case TrackAgreement::Same:
        break;
    case TrackAgreement::Different:
        return "warning: the runs were recognised on different tracks (\"" + reference.TrackName + "\" and \"" +
               run.TrackName + "\"); compared all the same";
    case TrackAgreement::ReferenceNotIdentified:
        return notIdentified("reference's", reference);
    case TrackAgreement::RunNotIdentified:
        return notIdentified("run's", run);
    case TrackAgreement::NeitherIdentified:
        return "warning: the track of neither run was identified; compared all the same";
    }
    return std::string();
}

}  // namespace

int RunCompareMode(const ModeContext& context) {
    const Options& options = context.options;
    const std::string& referencePath = context.raceFiles[0];
    const std::string& runPath = context.raceFiles[1];
    const std::string* pictures[] = {&options.graphPath, &options.mapPath, &options.deltaPath};
    // The traces only when a picture is asked for.
    const bool drawn = std::any_of(std::begin(pictures), std::end(pictures),
                                   [](const std::string* picture) { return !picture->empty(); });
    RaceSummary reference;
    RaceSummary run;
    RaceTrace referenceTrace;
    RaceTrace runTrace;
    bool loaded = true;
    for (const auto& [path, summary, trace] :
         {std::tuple<const std::string&, RaceSummary&, RaceTrace&>(referencePath, reference, referenceTrace),
          std::tuple<const std::string&, RaceSummary&, RaceTrace&>(runPath, run, runTrace)}) {
        const LoadOutcome outcome = LoadRaceFile(path, summary, drawn ? &trace : nullptr);
        if (!outcome.Loaded()) {
            context.err << LoadFailureLine(path, outcome) << '\n';
            loaded = false;
        }
    }
    if (!loaded) {
        return kExitFailure;
    }
    const RunComparison comparison = CompareRuns(reference, run);
    if (const std::string warning = TrackWarning(reference, run); !warning.empty()) {
        Message(context.err, warning);
    }
    std::string text;
    switch (options.format) {
    case Format::Report:
        text = ComparisonHeader(referencePath, reference, runPath, run) +
               ComparisonText(comparison, context.decimalSeparator());
        break;
    case Format::Csv:
        text = ComparisonCsv(comparison);
        break;
    case Format::Json:
    case Format::Html:  // refused with --compare; JSON Lines all the same
        text = ComparisonJsonLines(comparison);
        break;
    }
    int status = kExitSuccess;
    if (!options.reportPath.empty()) {
        status = WriteOutputFile(options.reportPath, text, context.err) ? kExitSuccess : kExitFailure;
    } else {
        context.out << text;
        context.out.flush();
        if (!context.out) {
            Message(context.err, CannotWriteStandardOutput());
            status = kExitFailure;
        }
    }
    // The pictures beside the table; one that cannot be written is named and
    // the others are still drawn.
    const RunAlignment alignment = drawn ? AlignRuns(reference, referenceTrace, run, runTrace) : RunAlignment {};
    const pictures::DrawnRuns pair {{{&reference, &referenceTrace, pictures::RunLabel(reference, referencePath)},
                                     {&run, &runTrace, pictures::RunLabel(run, runPath)}},
                                    &alignment};
    const struct {
        const std::string& path;
        std::string (*draw)(const pictures::DrawnRuns&);
    } drawings[] = {{options.graphPath, pictures::GraphSvg},
                    {options.mapPath, pictures::MapSvg},
                    {options.deltaPath, pictures::TimeDeltaSvg}};
    for (const auto& drawing : drawings) {
        if (!drawing.path.empty() && !WriteOutputFile(drawing.path, drawing.draw(pair), context.err)) {
            status = kExitFailure;
        }
    }
    return status;
}

}  // namespace kolvari::cli
