// A stand-in for the game, for the follower's tests and benchmarks: writes
// race files of our own making into a folder the way a game does (the header
// first, then the frames in chunks with pauses, a name rewritten in place, a
// temporary name renamed onto a race file's name...), one step after another.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include "race_builder/league_ride.h"
#include "tool_arguments/tool_arguments.h"

namespace {

using kolvari::tools::ToolUsage;
namespace fs = std::filesystem;

// Each step described here has its verb matched again in WellFormed and in Step, so a new one has
// to be added in all three places.
constexpr ToolUsage kUsage {
    "kolvari-game-stand-in",
    "kolvari-game-stand-in FOLDER STEP...\n",
    "Writes race files into FOLDER the way the game does, one STEP after another:\n"
    "  ride:NAME:RACER:COURSE:TICKS[:FLAG,...]  a run on course 0 to 3 (3: no track) of TICKS\n"
    "      hundredths; flags: chunks (the frames in six chunks 40 ms apart), slow (chunks, and\n"
    "      one pause of 900 ms), short (stops a third short of its recording length),\n"
    "      break (a jump of position before the finish), or a cheater's forgery of the ride:\n"
    "      every-other-frame, moved-finish, cut-in-the-middle, frames-end-early, ...\n"
    "  garbage:NAME:SIZE    a file of SIZE bytes that is no race file\n"
    "  rename:FROM:TO       FROM renamed onto TO       copy:FROM:TO   the same bytes under TO\n"
    "  delete:NAME          touch:NAME (a new modification time, the same bytes)\n"
    "  hold:NAME:MS         NAME held open for MS milliseconds (on Windows without sharing)\n"
    "  sleep:MS             rmdir (FOLDER deleted with its files)   mkdir\n"
    "  repeat:N:RACER       N runs in a row, each rewriting Replay_0.dat, a new time each\n"};

// Keeps empty pieces, so "a::b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element, which is why Step and WellFormed can read
// parts[0] unchecked.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one past the last character: the end of the text closes the last piece as a separator
    // would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

void Pause(long milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

bool Has(const std::vector<std::string>& flags, std::string_view flag) {
    for (const std::string& f : flags) {
        if (f == flag) {
            return true;
        }
    }
    return false;
}

// Written in place, as the game rewrites its replay: truncated, then grown.
bool WriteLikeTheGame(const fs::path& path, const std::string& bytes, std::size_t headerSize, bool chunks,
                      bool longPause) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // Flushed on its own so that a reader can find a file holding the header and no frames yet.
    bool ok = std::fwrite(bytes.data(), 1, headerSize, file) == headerSize && std::fflush(file) == 0;
    const int pieces = chunks ? 6 : 1;
    // The subtraction is unsigned, so headerSize must not exceed the size of bytes.
    const std::size_t rest = bytes.size() - headerSize;
    for (int piece = 0; piece < pieces && ok; ++piece) {
        // Multiplying before dividing spreads the remainder and leaves no gap: 100 bytes in six
        // pieces are cut at 0, 16, 33, 50, 66, 83 and 100. Each piece starts where the one before
        // it ended, and the last ends at the end of bytes.
        const std::size_t from = headerSize + rest * static_cast<std::size_t>(piece) / pieces;
        const std::size_t to = headerSize + rest * static_cast<std::size_t>(piece + 1) / pieces;
        if (chunks) {
            // The pause comes before the piece, so the header stands alone for the first 40 ms.
            // The third piece waits 900 ms in a slow run, which makes 5 * 40 + 900 = 1100 ms of
            // pauses in all against 240 ms for plain chunks.
            Pause(longPause && piece == 2 ? 900 : 40);
        }
        ok = std::fwrite(bytes.data() + from, 1, to - from, file) == to - from && std::fflush(file) == 0;
    }
    // fclose stands first so that the file is closed even when a write has already failed.
    return std::fclose(file) == 0 && ok;
}

bool Ride(const fs::path& folder, const std::vector<std::string>& parts) {
    if (parts.size() < 5) {
        return false;
    }
    const std::vector<std::string> flags = parts.size() > 5 ? Split(parts[5], ',') : std::vector<std::string> {};
    kolvari::testing::LeagueRide ride;
    ride.racer = parts[2];
    ride.course = std::atoi(parts[3].c_str());
    ride.displayedTicks = std::atoi(parts[4].c_str());
    ride.distanceBreak = Has(flags, "break");
    // The course may equal kLeagueCourses, which means no known track. Text that is not a number
    // reads as 0, so a malformed tick count is refused here.
    if (ride.course < 0 || ride.course > kolvari::testing::kLeagueCourses || ride.displayedTicks <= 0) {
        return false;
    }
    // The honest ride is the default; a forgery flag replaces its bytes whole. Given several such
    // flags, the last in the order of kForgeries wins, whatever their order in the step.
    std::string bytes = kolvari::testing::MakeLeagueRide(ride).Bytes();
    for (const kolvari::testing::Forgery forgery : kolvari::testing::kForgeries) {
        if (Has(flags, kolvari::testing::ForgeryName(forgery))) {
            bytes = kolvari::testing::MakeForgedRide(ride, forgery).Bytes();
        }
    }
    // Cut after any forging, so the flag shortens a forged ride too: 9000 bytes become 6000.
    if (Has(flags, "short")) {
        bytes.resize(bytes.size() * 2 / 3);
    }
    // The first frame's offset moves with the racer's name: a name of 2 bytes gives 24 + 2 + 1 +
    // 12 = 39.
    const std::size_t header = 24 + ride.racer.size() + 1 + 12;
    return WriteLikeTheGame(folder / parts[1], bytes, header, Has(flags, "chunks") || Has(flags, "slow"),
                            Has(flags, "slow"));
}

bool Hold(const fs::path& path, long milliseconds) {
#ifdef _WIN32
    // A share mode of 0 makes other attempts to open the file fail until the handle is closed.
    // OPEN_EXISTING makes a missing file a failed step instead of creating one.
    HANDLE file = ::CreateFileA(path.string().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    Pause(milliseconds);
    ::CloseHandle(file);
    return true;
#else
    // Opening a file here locks nobody out. A missing file is reported only after the pause has
    // passed.
    std::ifstream held(path, std::ios::binary);
    Pause(milliseconds);
    return static_cast<bool>(held);
#endif
}

bool Step(const fs::path& folder, const std::string& step) {
    const std::vector<std::string> parts = Split(step, ':');
    const std::string& verb = parts[0];
    // Passed to the filesystem calls below so that their failures become a false result instead of
    // an exception.
    std::error_code error;
    if (verb == "ride") {
        return Ride(folder, parts);
    }
    if (verb == "garbage" && parts.size() == 3) {
        std::ofstream out(folder / parts[1], std::ios::binary | std::ios::trunc);
        out << std::string(static_cast<std::size_t>(std::atol(parts[2].c_str())), 'g');
        return static_cast<bool>(out);
    }
    if (verb == "rename" && parts.size() == 3) {
        fs::rename(folder / parts[1], folder / parts[2], error);
        return !error;
    }
    if (verb == "copy" && parts.size() == 3) {
        return fs::copy_file(folder / parts[1], folder / parts[2], fs::copy_options::overwrite_existing, error);
    }
    if (verb == "delete" && parts.size() == 2) {
        // Removing a name that isn't there returns false without an error, so it counts as a
        // failed step. The rmdir step differs: it succeeds on a folder already gone.
        return fs::remove(folder / parts[1], error);
    }
    if (verb == "touch" && parts.size() == 2) {
        fs::last_write_time(folder / parts[1], fs::file_time_type::clock::now(), error);
        return !error;
    }
    if (verb == "hold" && parts.size() == 3) {
        return Hold(folder / parts[1], std::atol(parts[2].c_str()));
    }
    if (verb == "sleep" && parts.size() == 2) {
        Pause(std::atol(parts[1].c_str()));
        return true;
    }
    if (verb == "rmdir" && parts.size() == 1) {
        fs::remove_all(folder, error);
        return !error;
    }
    if (verb == "mkdir" && parts.size() == 1) {
        // The error is tested, not the returned value, which is also false when the folder already
        // exists.
        fs::create_directories(folder, error);
        return !error;
    }
    if (verb == "repeat" && parts.size() == 3) {
        const long runs = std::atol(parts[1].c_str());
        for (long i = 0; i < runs; ++i) {
            // Builds an ordinary ride step on course 0 without flags. The ticks grow by one each
            // run, so three runs last 400, 401 and 402.
            const std::string ride = "ride:Replay_0.dat:" + parts[2] + ":0:" + std::to_string(400 + i);
            if (!Ride(folder, Split(ride, ':'))) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Whether `step` names a step with the right number of fields.
bool WellFormed(const std::string& step) {
    // Checks only the verb and the number of fields. Values such as a course out of range are
    // found when the step runs.
    const std::vector<std::string> parts = Split(step, ':');
    const std::string& verb = parts[0];
    const std::size_t fields = parts.size();
    if (verb == "ride") {
        return fields == 5 || fields == 6;
    }
    if (verb == "garbage" || verb == "rename" || verb == "copy" || verb == "hold" || verb == "repeat") {
        return fields == 3;
    }
    if (verb == "delete" || verb == "touch" || verb == "sleep") {
        return fields == 2;
    }
    return (verb == "rmdir" || verb == "mkdir") && fields == 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before the argument count, since a request for help may come alone.
    if (argc >= 2 && kolvari::tools::AsksForHelp(argv[1])) {
        return kolvari::tools::PrintToolHelp(kUsage);
    }
    if (argc < 3) {
        return kolvari::tools::ToolUsageError(kUsage, "a folder and at least one step are needed");
    }
    // All steps are checked before the first one runs, so a misspelt last step leaves the folder
    // untouched.
    for (int i = 2; i < argc; ++i) {
        if (!WellFormed(argv[i])) {
            return kolvari::tools::ToolUsageError(kUsage, std::string("unknown step '") + argv[i] + "'");
        }
    }
    const fs::path folder = argv[1];
    // Steps run in the order given and stop at the first failure; what earlier steps did to the
    // folder stays. The folder isn't created beforehand, so a missing one needs mkdir before any
    // ride.
    for (int i = 2; i < argc; ++i) {
        if (!Step(folder, argv[i])) {
            std::cerr << "kolvari-game-stand-in: step '" << argv[i] << "' failed\n";
            return 1;
        }
    }
    return 0;
}
