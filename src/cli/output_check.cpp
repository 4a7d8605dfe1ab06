#include "cli/output_check.h"

#include <filesystem>
#include <system_error>

#include "cli/help.h"
#include "cli/exit_status.h"
#include "cli/message_line.h"
#include "league/picture_paths.h"
#include "platform/standard_output.h"

namespace kolvari::cli {
namespace {

namespace fs = std::filesystem;

// Two names of one existing file, whatever name or link leads to it.
bool NamesSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// Whether writing both `a` and `b` would write one file twice: one regular
// file, or two names of one file yet to be made. Devices, FIFOs and the like
// (/dev/null twice) may be written twice.
bool SameOutputFile(const std::string& a, const std::string& b) {
    std::error_code error;
    const fs::file_status status = fs::status(a, error);
    if (fs::exists(status)) {
        return fs::is_regular_file(status) && NamesSameFile(a, b);
    }
    if (fs::exists(b, error)) {
        return false;
    }
    // The paths as the files would be made: from the current folder, through
    // the links of the folders that exist.
    const auto made = [](const std::string& path, std::error_code& failure) {
        const fs::path absolute = fs::absolute(path, failure);
        return failure ? fs::path() : fs::weakly_canonical(absolute, failure);
    };
    std::error_code errorA;
    std::error_code errorB;
    const fs::path madeA = made(a, errorA);
    const fs::path madeB = made(b, errorB);
    return !errorA && !errorB && madeA == madeB;
}

}  // namespace

std::optional<int> RefuseBadOutputs(const ModeEntry& mode, const Options& options,
                                    const std::vector<std::string>& raceFiles, bool toStandardOutput,
                                    std::ostream& err) {
    const std::string isARaceFile = std::string(" ") + mode.isARaceFile;
    for (const std::string& racePath : raceFiles) {
        if (!options.reportPath.empty() && NamesSameFile(options.reportPath, racePath)) {
            return UsageError(err, mode.outputName + (" " + options.reportPath) + isARaceFile);
        }
    }
    // A shell may have opened a race file as standard output (RACE.dat >>
    // RACE.dat); nothing is written to it.
    if (options.reportPath.empty() && toStandardOutput) {
        for (const std::string& racePath : raceFiles) {
            if (StandardOutputIsFile(racePath)) {
                Message(err, "standard output is the race file " + racePath);
                return kExitUsage;
            }
        }
    }
    const struct {
        const char* option;
        const std::string& path;
    } outputs[] = {{"-o", options.reportPath},
                   {"--graph", options.graphPath},
                   {"--map", options.mapPath},
                   {"--delta", options.deltaPath}};
    for (const auto& picture : {outputs[1], outputs[2], outputs[3]}) {
        for (const std::string& racePath : raceFiles) {
            if (!picture.path.empty() && NamesSameFile(picture.path, racePath)) {
                return UsageError(err, "the picture file " + picture.path + isARaceFile);
            }
        }
    }
    // Standard output redirected into a picture file: the picture would
    // replace the file under the shell's open descriptor and the report or
    // table written there would be lost.
    if (options.reportPath.empty() && toStandardOutput) {
        for (const auto& picture : {outputs[1], outputs[2], outputs[3]}) {
            std::error_code error;
            if (!picture.path.empty() && fs::is_regular_file(picture.path, error) &&
                StandardOutputIsFile(picture.path)) {
                Message(err, std::string("standard output and ") + picture.option + " " + picture.path +
                                 " are the same file");
                return kExitUsage;
            }
        }
    }
    // The page's pictures replace whatever file has their names in its
    // folder: a race file or the page itself there would be lost.
    if (options.pictures && !options.reportPath.empty()) {
        if (const auto over = league::PictureOverAnInput(options.reportPath, raceFiles)) {
            return UsageError(err, "the picture file " + over->picturePath +
                                       (over->isThePage ? " is the page itself" : isARaceFile));
        }
    }
    for (auto first = std::begin(outputs); first != std::end(outputs); ++first) {
        for (auto second = first + 1; second != std::end(outputs); ++second) {
            if (!first->path.empty() && !second->path.empty() && SameOutputFile(first->path, second->path)) {
                Message(err, std::string(first->option) + " " + first->path + " and " + second->option + " " +
                                 second->path + " are the same file");
                return kExitUsage;
            }
        }
    }
    return std::nullopt;
}

}  // namespace kolvari::cli
