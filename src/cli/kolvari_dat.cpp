#include "cli/kolvari_dat.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <thread>

#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "batch/batch_run.h"
#include "batch/race_file_walk.h"
#include "cli/batch_output.h"
#include "cli/command_line.h"
#include "cli/line_collector.h"
#include "cli/load_failure_message.h"
#include "cli/one_line_text.h"
#include "platform/console.h"
#include "platform/decimal_separator.h"
#include "platform/output_file.h"
#include "platform/standard_output.h"
#include "pictures/compared_pictures.h"
#include "pictures/race_pictures_svg.h"
#include "compare/comparison_table.h"
#include "compare/run_alignment.h"
#include "compare/run_comparison.h"
#include "report/report_race.h"

namespace kolvari::cli {
namespace {

// Nothing here formats a number: every text is written as it is, so the C
// library's locale has no say in the output.

constexpr const char* kProgram = "kolvari-dat";
constexpr const char* kUsage =
    "Usage: kolvari-dat [-o REPORT] RACE.dat\n"
    "       kolvari-dat [--format report|csv|json] [-j N] [--quiet] [-o OUTPUT] PATH...\n"
    "       kolvari-dat --compare [--format report|csv|json] [-o OUTPUT]\n"
    "                   [--graph SVG] [--map SVG] [--delta SVG] REFERENCE.dat RUN.dat\n";

// More files than this get a progress line on a terminal.
constexpr std::size_t kFewFiles = 5;

// Every message is one line, whatever bytes the paths in it hold.
std::string MessageLine(const std::string& text) {
    return std::string(kProgram) + ": " + EscapeControlCharacters(text);
}

void Message(std::ostream& err, const std::string& text) { err << MessageLine(text) << '\n'; }

// The message of a race file that failed to load, without the line end.
std::string LoadFailureLine(const std::string& racePath, const LoadOutcome& outcome) {
    return MessageLine(racePath + ": " + LoadFailureMessage(outcome));
}

void PrintHelp(std::ostream& out) {
    out << kUsage
        << "Prints the statistics report of the Kolvari race file RACE.dat: racer, date\n"
           "and track, the race times, the length of the route, the average and maximum\n"
           "speed and the breaks of the recording.\n"
           "\n"
           "Given several race files or folders, it reads them all, on every core: a\n"
           "folder stands for the files ending in .dat in it and in its subfolders.\n"
           "\n"
           "  -o, --output REPORT  write the report to the file REPORT instead (lines end\n"
           "                       in CR LF; an existing file is replaced); with --format\n"
           "                       csv or json, the table\n"
           "      --format FORMAT  report (the default): the report of each file, under a\n"
           "                       line \"==> PATH <==\" when there are several;\n"
           "                       csv: a table, one row per file (RFC 4180, UTF-8);\n"
           "                       json: the same as JSON Lines, one object per file\n"
           "  -j, --jobs N         read N files at a time (default: one per core)\n"
           "  -q, --quiet          no progress line on standard error\n"
           "      --graph SVG      also draw the speed over time of the one race file into\n"
           "                       the file SVG, its breaks marked at their ticks\n"
           "      --map SVG        also draw its route seen from above into the file SVG,\n"
           "                       coloured by speed; start, checkpoint, finish and\n"
           "                       breaks marked where they happened\n"
           "      --compare        compare two runs: REFERENCE.dat RUN.dat; the splits\n"
           "                       (run minus reference: negative is faster) and the\n"
           "                       figures side by side, as text or with --format csv\n"
           "                       or json as data (always with \".\"); --graph draws\n"
           "                       both speeds over distance, --map both routes, each\n"
           "                       run in its own colour\n"
           "      --delta SVG      with --compare: draw the run's time minus the\n"
           "                       reference's over the reference's route into SVG\n"
           "  -h, --help           show this help and exit\n"
           "      --version        show the version and exit\n"
           "\n"
#ifdef _WIN32
           "The reports' decimal separator is that of the regional settings (Control\n"
           "Panel, Region, Additional settings: Decimal symbol); the tables always use\n"
           "\".\". /? shows this help too.\n"
#else
           "The reports' decimal separator is that of the locale (LC_ALL, LC_NUMERIC,\n"
           "LANG); the tables always use \".\".\n"
#endif
           "Exit status: 0 every race file was read and everything written, 1 a race file\n"
           "or folder could not be read or an output could not be written, 2 a bad\n"
           "command line.\n";
}

int UsageError(std::ostream& err, const std::string& error) {
    Message(err, error);
    err << kUsage << "Try 'kolvari-dat --help' for more information.\n";
    return kExitUsage;
}

bool NamesSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// The report of one loaded race: on `out`, or in the report file of -o.
int WriteReport(const CommandLine& command, const RaceSummary& summary, std::ostream& out, std::ostream& err,
                const std::function<char()>& decimalSeparator) {
    LineCollector reportLines;
    ReportRace(summary, command.reportPath, reportLines, decimalSeparator());
    if (!command.reportPath.empty()) {
        if (reportLines.Lines().size() == 1 && reportLines.Lines().front() == kTimesSaved) {
            return kExitSuccess;
        }
        for (const std::string& line : reportLines.Lines()) {
            Message(err, line);
        }
        return kExitFailure;
    }
    for (const std::string& line : reportLines.Lines()) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.put('\n');
    }
    out.flush();
    if (!out) {
        Message(err, "cannot write the report to standard output");
        return kExitFailure;
    }
    return kExitSuccess;
}

// A picture or a table file, replaced whole or not at all.
bool WritePicture(const std::string& path, const std::string& svg, std::ostream& err) {
    std::optional<OutputFile> file = OutputFile::Create(path);
    if (!file) {
        Message(err, kCantCreateFile + path);
        return false;
    }
    const bool written = file->Write(svg);
    if (!file->Close() || !written) {
        Message(err, kCantWriteFile + path);
        return false;
    }
    return true;
}

int Report(const CommandLine& command, const std::string& racePath, std::ostream& out, std::ostream& err,
           const std::function<char()>& decimalSeparator) {
    if (!command.reportPath.empty() && NamesSameFile(command.reportPath, racePath)) {
        return UsageError(err, "the report file " + command.reportPath + " is the race file itself");
    }
    // A shell may have opened the race file as standard output (RACE.dat >>
    // RACE.dat); nothing is written to it.
    if (command.reportPath.empty() && &out == &std::cout && StandardOutputIsFile(racePath)) {
        Message(err, "standard output is the race file " + racePath);
        return kExitUsage;
    }
    for (const std::string* picture : {&command.graphPath, &command.mapPath}) {
        if (!picture->empty() && NamesSameFile(*picture, racePath)) {
            return UsageError(err, "the picture file " + *picture + " is the race file itself");
        }
    }
    // Every call starts from the initial summary; the trace only when a picture is asked for.
    RaceSummary summary;
    RaceTrace trace;
    const bool pictures = !command.graphPath.empty() || !command.mapPath.empty();
    const LoadOutcome outcome = LoadRaceFile(racePath, summary, pictures ? &trace : nullptr);
    if (!outcome.Loaded()) {
        err << LoadFailureLine(racePath, outcome) << '\n';
        return kExitFailure;
    }

    int status = WriteReport(command, summary, out, err, decimalSeparator);
    if (!command.graphPath.empty() &&
        !WritePicture(command.graphPath, pictures::RaceGraphSvg(summary, trace), err)) {
        status = kExitFailure;
    }
    if (!command.mapPath.empty() && !WritePicture(command.mapPath, pictures::RaceMapSvg(summary, trace), err)) {
        status = kExitFailure;
    }
    return status;
}

// The reports or the table of several race files (or of one, as a table).
int ReportMany(const CommandLine& command, const std::vector<std::string>& racePaths, std::ostream& out,
               std::ostream& err, const std::function<char()>& decimalSeparator, bool errIsTerminal) {
    if (!command.reportPath.empty()) {
        if (command.format == batch::OutputFormat::Report) {
            return UsageError(err, "several race files cannot share one report file: use --format csv or json");
        }
        std::error_code error;
        if (std::filesystem::exists(command.reportPath, error)) {
            for (const std::string& racePath : racePaths) {
                if (NamesSameFile(command.reportPath, racePath)) {
                    return UsageError(err, "the output file " + command.reportPath + " is one of the race files");
                }
            }
        }
    }
    std::optional<BatchOutput> output;
    if (command.reportPath.empty()) {
        output.emplace(out);
    } else if (!(output = BatchOutput::CreateFile(command.reportPath))) {
        Message(err, kCantCreateFile + command.reportPath);
        return kExitFailure;
    }

    batch::BatchSettings settings;
    settings.format = command.format;
    settings.jobs = command.jobs != 0 ? command.jobs : std::max(1u, std::thread::hardware_concurrency());
    settings.decimalSeparator = command.format == batch::OutputFormat::Report ? decimalSeparator() : '.';
    settings.showProgress = !command.quiet && errIsTerminal && racePaths.size() > kFewFiles;
    const batch::BatchOutcome outcome = batch::RunBatch(
        racePaths, settings, [&output](std::string_view bytes) { return output->Write(bytes); }, err,
        LoadFailureLine);

    const bool written = output->Finish() && outcome.outputWritten;
    if (!written) {
        Message(err, !command.reportPath.empty() ? kCantWriteFile + command.reportPath
                                                 : std::string("cannot write to standard output"));
    }
    return written && outcome.failedLoads == 0 ? kExitSuccess : kExitFailure;
}

// The two runs of --compare, side by side: the split table and the figures
// as text, CSV or JSON Lines, on standard output or in the file of -o; and
// the pictures of both asked for (--graph, --map, --delta).
int CompareRaces(const CommandLine& command, std::ostream& out, std::ostream& err,
                 const std::function<char()>& decimalSeparator) {
    const std::string& referencePath = command.paths[0];
    const std::string& runPath = command.paths[1];
    for (const std::string& racePath : command.paths) {
        if (!command.reportPath.empty() && NamesSameFile(command.reportPath, racePath)) {
            return UsageError(err, "the output file " + command.reportPath + " is a race file itself");
        }
        if (command.reportPath.empty() && &out == &std::cout && StandardOutputIsFile(racePath)) {
            Message(err, "standard output is the race file " + racePath);
            return kExitUsage;
        }
    }
    const std::string* pictures[] = {&command.graphPath, &command.mapPath, &command.deltaPath};
    for (const std::string* picture : pictures) {
        for (const std::string& racePath : command.paths) {
            if (!picture->empty() && NamesSameFile(*picture, racePath)) {
                return UsageError(err, "the picture file " + *picture + " is a race file itself");
            }
        }
    }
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
            err << LoadFailureLine(path, outcome) << '\n';
            loaded = false;
        }
    }
    if (!loaded) {
        return kExitFailure;
    }
    const RunComparison comparison = CompareRuns(reference, run);
    if (comparison.tracksDiffer) {
        Message(err, "warning: the runs were recognised on different tracks (\"" + reference.TrackName + "\" and \"" +
                         run.TrackName + "\"); compared all the same");
    }
    std::string text;
    switch (command.format) {
    case batch::OutputFormat::Report:
        text = "Reference: " + referencePath + " (" + reference.RacerName + ", " + reference.TrackName + ")\n" +
               "Run:       " + runPath + " (" + run.RacerName + ", " + run.TrackName + ")\n\n" +
               ComparisonText(comparison, decimalSeparator());
        break;
    case batch::OutputFormat::Csv:
        text = ComparisonCsv(comparison);
        break;
    case batch::OutputFormat::Json:
        text = ComparisonJsonLines(comparison);
        break;
    }
    int status = kExitSuccess;
    if (!command.reportPath.empty()) {
        status = WritePicture(command.reportPath, text, err) ? kExitSuccess : kExitFailure;
    } else {
        out << text;
        out.flush();
        if (!out) {
            Message(err, "cannot write to standard output");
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
    } drawings[] = {{command.graphPath, pictures::ComparedGraphSvg},
                    {command.mapPath, pictures::ComparedMapSvg},
                    {command.deltaPath, pictures::TimeDeltaSvg}};
    for (const auto& drawing : drawings) {
        if (!drawing.path.empty() && !WritePicture(drawing.path, drawing.draw(pair), err)) {
            status = kExitFailure;
        }
    }
    return status;
}

int ReportPaths(const CommandLine& command, std::ostream& out, std::ostream& err,
                const std::function<char()>& decimalSeparator, bool errIsTerminal) {
    const batch::RaceFileList list = batch::ListRaceFiles(command.paths);
    for (const batch::UnreadableFolder& folder : list.unreadableFolders) {
        Message(err, folder.path + ": " + FolderFailureMessage(folder.failure));
    }
    // A folder without a race file is named rather than passed over in silence.
    for (const std::string& folder : list.foldersWithoutRaces) {
        Message(err, folder + ": no race files (*.dat) in this folder");
    }
    if (list.files.empty()) {
        return kExitFailure;
    }
    const bool pictures = !command.graphPath.empty() || !command.mapPath.empty();
    if (pictures && (list.files.size() != 1 || command.format != batch::OutputFormat::Report)) {
        return UsageError(err, "--graph and --map draw one race file, with its report");
    }
    // One race file in report format: its report exactly as ever.
    const int status = command.format == batch::OutputFormat::Report && list.files.size() == 1
                           ? Report(command, list.files.front(), out, err, decimalSeparator)
                           : ReportMany(command, list.files, out, err, decimalSeparator, errIsTerminal);
    const bool foldersFailed = !list.unreadableFolders.empty() || !list.foldersWithoutRaces.empty();
    return status == kExitSuccess && foldersFailed ? kExitFailure : status;
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const std::function<char()>& decimalSeparator, bool errIsTerminal) {
    const CommandLine command = ParseCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
        PrintHelp(out);
        break;
    case CommandLine::Action::Version:
        out << kProgram << " (Kolvari DAT Analyzer) " << KOLVARI_VERSION << '\n';
        break;
    case CommandLine::Action::UsageError:
        return UsageError(err, command.error);
    case CommandLine::Action::Report:
        if (command.compare) {
            return CompareRaces(command, out, err, decimalSeparator);
        }
        return ReportPaths(command, out, err, decimalSeparator, errIsTerminal);
    }
    out.flush();
    return out ? kExitSuccess : kExitFailure;
}

}  // namespace

int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<char()>& decimalSeparator) {
    return Run(arguments, out, err, decimalSeparator, false);
}

int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // A progress line only where a person watches: standard error on a terminal.
    return Run(arguments, out, err, RegionalDecimalSeparator, StandardErrorIsTerminal());
}

}  // namespace kolvari::cli
