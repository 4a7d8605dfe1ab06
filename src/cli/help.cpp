/*
 * Writes the fixed texts of the command line: the help, the version line and the answer to a bad
 * command line. The help and the usage error share one usage constant, so both show the same
 * forms. PrintHelp and PrintVersion only insert text into the stream they are given; Run in
 * kolvari_dat.cpp flushes and checks it afterwards, and makes a failed write an exit failure.
 * UsageError also supplies the exit status, which the option parsing's caller, the mode choice and
 * the league page mode pass on, so a refused command line ends the same way wherever it was found.
 */
#include "cli/help.h"

#include "cli/exit_status.h"
#include "cli/message_line.h"
#include "program_version.h"

namespace kolvari::cli {
namespace {

// One form a line, the later ones after "or:", as help2man reads a usage
// clause: each becomes a line of the manual's SYNOPSIS. The options of
// --compare and --follow are listed below.
constexpr const char* kUsage =
    "Usage: kolvari-dat [-o REPORT] RACE.dat\n"
    "  or:  kolvari-dat [--format report|csv|json] [-j N] [--quiet] [-o OUTPUT] PATH...\n"
    "  or:  kolvari-dat --format html [-o RESULTS.html] [--pictures] [-j N] PATH...\n"
    "  or:  kolvari-dat --compare [OPTION]... REFERENCE.dat RUN.dat\n"
    "  or:  kolvari-dat --follow [OPTION]... FOLDER\n";

}  // namespace

// The text is one run of adjacent literals that the compiler joins without a break, so each line
// has to carry its own "\n"; without it two lines run together. The #ifdef blocks sit between
// literals and pick the paths and locale notes of the platform built for. Descriptions start after
// 23 characters, continuation lines included. Backslashes are doubled in the source: "\\xHH"
// prints as \xHH, and four of them print as two. Options, refusals and exit statuses are repeated
// here by hand, so a change to exit_status.h or mode_choice.cpp has to be carried over.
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
           "                       json: the same as JSON Lines, one object per file;\n"
           "                       html: one page of leaderboards per track, a verdict\n"
           "                       on every run and each racer's bests; review when:\n"
           "                       distance-break, speed-break, no-finish, bad-ticks,\n"
           "                       unknown-track, or against the track's other runs\n"
           "                       short-route, off-finish, too-fast; failed when:\n"
           "                       cannot-open, empty, wrong-file\n"
           "      --pictures       with --format html and -o RESULTS.html: each run's\n"
           "                       pictures as SVG in the folder RESULTS_files, linked\n"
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
           "      --follow         follow the game's replay folder FOLDER until interrupted:\n"
           "                       each new run, once the game has written it, printed at\n"
           "                       once (its report and its standing against the racer's\n"
           "                       best, or with --format csv or json its row with the\n"
           "                       columns verdict, reasons, run_id, archive_file,\n"
           "                       best_before_s, gap_s and new_best) and kept in the archive\n"
           "      --archive DIR    with --follow: keep the runs in DIR (default:\n"
#ifdef _WIN32
           "                       %LOCALAPPDATA%\\Kolvari DAT Analyzer\\runs)\n"
#else
           "                       $XDG_DATA_HOME/kolvari-dat-analyzer/runs)\n"
#endif
           "      --no-archive     with --follow: keep nothing; the bests are this session's\n"
           "      --overlay FILE   with --follow: after each run, replace FILE with a few\n"
           "                       lines (track, time, best, gap) for streaming software\n"
           "      --poll           with --follow: look at the folder every second rather\n"
           "                       than wait for the system's notifications\n"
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
           "\n"
           "In the csv table a text (file, racer, track) that begins with =, +, -, @, a\n"
           "tab or a carriage return gets a leading ' so that a spreadsheet shows it\n"
           "rather than running it as a formula; json keeps the text as it is.\n"
#ifndef _WIN32
           "A path that is not UTF-8 or holds \"\\x\" is written in both with \\xHH for\n"
           "each byte that is not UTF-8 and \\\\ for each backslash: paths stay distinct.\n"
#endif
           "\n"
           "Exit status: 0 every race file was read and everything written, 1 a race file\n"
           "or folder could not be read or an output could not be written, 2 a bad\n"
           "command line.\n";
}

// Goes through Message first, so the error comes after the program's name and stays on one line
// even when it quotes the user's own text. For "--compare takes no --jobs" the first line is
// "kolvari-dat: --compare takes no --jobs", followed by the five usage forms and the hint. The
// usage ends in a line end, which puts the hint on its own line. It only returns 2 and does not
// exit: the caller has to stop and pass the status on.
int UsageError(std::ostream& err, const std::string& error) {
    Message(err, error);
    err << kUsage << "Try 'kolvari-dat --help' for more information.\n";
    return kExitUsage;
}

// Prints the program's name, the package in parentheses, then the version, the order help2man
// expects of a version line. The name is the constant that also begins the messages, and the
// league page builds its program text from the same two constants.
void PrintVersion(std::ostream& out) { out << kProgram << " (Kolvari DAT Analyzer) " << kProgramVersion << '\n'; }

}  // namespace kolvari::cli
