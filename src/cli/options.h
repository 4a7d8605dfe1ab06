#pragma once

#include <string>
#include <vector>

namespace kolvari::cli {

// What --format asks for.
enum class Format {
    Report,  // the statistics report
    Csv,     // a table
    Json,    // JSON Lines
    Html,    // the league page
};

// What one call of kolvari-dat is asked to do.
struct Options {
    enum class Action { Run, Help, Version, UsageError };

    Action action = Action::UsageError;
    bool compare = false;            // --compare: two runs side by side
    std::vector<std::string> paths;  // race files and folders, in the order given
    std::string reportPath;          // -o: the report or the table; empty: standard output
    Format format = Format::Report;
    unsigned jobs = 0;               // -j: loading threads; 0: one per core
    bool quiet = false;              // --quiet: no progress line
    std::string graphPath;           // --graph: the speed graph as SVG; empty: none
    std::string mapPath;             // --map: the route map as SVG; empty: none
    std::string deltaPath;           // --delta (with --compare): the time-delta graph as SVG; empty: none
    bool pictures = false;           // --pictures (with --format html and -o): each run's pictures beside the page
    bool follow = false;             // --follow: the game's replay folder watched, each new run printed
    std::string archivePath;         // --archive (with --follow): where runs are kept; empty: the default
    bool noArchive = false;          // --no-archive (with --follow): nothing kept
    std::string overlayPath;         // --overlay (with --follow): a text file for streaming software
    bool poll = false;               // --poll (with --follow): polling, whatever notifications there are
    std::string error;               // what is wrong with a bad command line
};

// Reads the arguments after the program's name:
//   [-o OUTPUT] [--format report|csv|json|html] [--pictures] [-j N] [--quiet]
//   [--graph GRAPH.svg] [--map MAP.svg] PATH...
//   --compare [--format report|csv|json] [-o OUTPUT] [--graph GRAPH.svg]
//             [--map MAP.svg] [--delta DELTA.svg] REFERENCE.dat RUN.dat
//   --follow [--archive DIR | --no-archive] [--format report|csv|json]
//            [--overlay FILE] [--poll] [-q] FOLDER
// An option with a value takes it as the next argument, attached to a short
// name (-oREPORT, -j4) or after "=" with a long one (--output=REPORT). -h,
// --help (on Windows also /?) and --version win when they come before any
// error. "--" ends the options; a lone "-" is a file name. Which options go
// together is the modes' to say (cli/mode_choice.h).
Options ParseOptions(const std::vector<std::string>& arguments);

}  // namespace kolvari::cli
