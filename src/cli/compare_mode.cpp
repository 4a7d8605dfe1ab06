// The compare mode: two runs side by side - the split table and the figures
// as text, CSV or JSON Lines, on standard output or in the file of -o - and
// the pictures of both asked for (--graph, --map, --delta).
#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>

#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "cli/kolvari_dat.h"
#include "cli/message_line.h"
#include "cli/modes.h"
#include "compare/comparison_table.h"
#include "compare/run_alignment.h"
#include "compare/run_comparison.h"
#include "pictures/compared_pictures.h"
#include "pictures/race_pictures_svg.h"

namespace kolvari::cli {
namespace {

// The two lines naming the runs above the text comparison, and an empty line.
std::string ComparisonHeader(const std::string& referencePath, const RaceSummary& reference,
                             const std::string& runPath, const RaceSummary& run) {
    return "Reference: " + referencePath + " (" + reference.RacerName + ", " + reference.TrackName + ")\n" +
           "Run:       " + runPath + " (" + run.RacerName + ", " + run.TrackName + ")\n\n";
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
    if (comparison.tracksDiffer) {
        Message(context.err, "warning: the runs were recognised on different tracks (\"" + reference.TrackName +
                                 "\" and \"" + run.TrackName + "\"); compared all the same");
    }
    std::string text;
    switch (options.format) {
    case batch::OutputFormat::Report:
        text = ComparisonHeader(referencePath, reference, runPath, run) +
               ComparisonText(comparison, context.decimalSeparator());
        break;
    case batch::OutputFormat::Csv:
        text = ComparisonCsv(comparison);
        break;
    case batch::OutputFormat::Json:
    case batch::OutputFormat::Html:  // refused with --compare; JSON Lines all the same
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
            Message(context.err, "cannot write to standard output");
            status = kExitFailure;
        }
    }
    // The pictures beside the table; one that cannot be written is named and
    // the others are still drawn.
    const RunAlignment alignment = drawn ? AlignRuns(reference, referenceTrace, run, runTrace) : RunAlignment {};
    const pictures::RunPair pair {{&reference, &referenceTrace, pictures::RunLabel(reference, referencePath)},
                                  {&run, &runTrace, pictures::RunLabel(run, runPath)},
                                  &alignment};
    const struct {
        const std::string& path;
        std::string (*draw)(const pictures::RunPair&);
    } drawings[] = {{options.graphPath, pictures::ComparedGraphSvg},
                    {options.mapPath, pictures::ComparedMapSvg},
                    {options.deltaPath, pictures::TimeDeltaSvg}};
    for (const auto& drawing : drawings) {
        if (!drawing.path.empty() && !WriteOutputFile(drawing.path, drawing.draw(pair), context.err)) {
            status = kExitFailure;
        }
    }
    return status;
}

}  // namespace kolvari::cli
