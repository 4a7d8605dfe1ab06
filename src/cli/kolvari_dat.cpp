#include "cli/kolvari_dat.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "cli/command_line.h"
#include "cli/line_collector.h"
#include "cli/load_failure_message.h"
#include "cli/one_line_text.h"
#include "platform/decimal_separator.h"
#include "platform/standard_output.h"
#include "report/report_race.h"

namespace kolvari::cli {
namespace {

// Nothing here formats a number: every text is written as it is, so the C
// library's locale has no say in the output.

constexpr const char* kProgram = "kolvari-dat";
constexpr const char* kUsage = "Usage: kolvari-dat [-o REPORT] RACE.dat\n";

// Every message is one line, whatever bytes the paths in it hold.
void Message(std::ostream& err, const std::string& text) {
    err << kProgram << ": " << EscapeControlCharacters(text) << '\n';
}

void PrintHelp(std::ostream& out) {
    out << kUsage
        << "Prints the statistics report of the Kolvari race file RACE.dat: racer, date\n"
           "and track, the race times, the length of the route, the average and maximum\n"
           "speed and the breaks of the recording.\n"
           "\n"
           "  -o, --output REPORT  write the report to the file REPORT instead (lines end\n"
           "                       in CR LF; an existing file is replaced)\n"
           "  -h, --help           show this help and exit\n"
           "      --version        show the version and exit\n"
           "\n"
#ifdef _WIN32
           "The decimal separator is that of the regional settings (Control Panel,\n"
           "Region, Additional settings: Decimal symbol). /? shows this help too.\n"
#else
           "The decimal separator is that of the locale (LC_ALL, LC_NUMERIC, LANG).\n"
#endif
           "Exit status: 0 the report was made, 1 the race file could not be read or the\n"
           "report file could not be written, 2 a bad command line.\n";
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

int Report(const CommandLine& command, std::ostream& out, std::ostream& err,
           const std::function<char()>& decimalSeparator) {
    if (!command.reportPath.empty() && NamesSameFile(command.reportPath, command.racePath)) {
        return UsageError(err, "the report file " + command.reportPath + " is the race file itself");
    }
    // A shell may have opened the race file as standard output (RACE.dat >>
    // RACE.dat); nothing is written to it.
    if (command.reportPath.empty() && &out == &std::cout && StandardOutputIsFile(command.racePath)) {
        Message(err, "standard output is the race file " + command.racePath);
        return kExitUsage;
    }
    // Every call starts from the initial summary.
    RaceSummary summary;
    const LoadOutcome outcome = LoadRaceFile(command.racePath, summary);
    if (!outcome.Loaded()) {
        Message(err, command.racePath + ": " + LoadFailureMessage(outcome));
        return kExitFailure;
    }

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

}  // namespace

int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<char()>& decimalSeparator) {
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
        return Report(command, out, err, decimalSeparator);
    }
    out.flush();
    return out ? kExitSuccess : kExitFailure;
}

int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return RunKolvariDat(arguments, out, err, RegionalDecimalSeparator);
}

}  // namespace kolvari::cli
