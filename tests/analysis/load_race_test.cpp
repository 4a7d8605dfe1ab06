/*
 * Tests loading a race file from disk: which fields of the summary a load sets, which it leaves
 * alone and which message it puts in the result list. Load() writes the test's bytes to a
 * temporary folder and loads them over EarlierLoad(), so a value of the earlier load still present
 * afterwards marks a field the load did not reach or does not own. The header tests cut or vary
 * the bytes before the frames, the frame tests derive route, speeds and breaks from a few known
 * positions. The date tests pin the time zone first, because file dates are local time.
 */
#include "analysis/load_race.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <limits>

#include "analysis/file_date.h"
#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"
#include "support/collecting_result_list.h"
#include "support/race_lines.h"
#include "support/race_summary_printer.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

using testing::CollectingResultList;
using testing::RaceFileBuilder;
using testing::TempFolder;

// What an earlier load left behind: every field distinct, so that a field a
// failed load must not touch shows up when it changes.
RaceSummary EarlierLoad() {
    RaceSummary s;
    s.RecordingTicks = 11;
    s.StartTick = 12;
    s.FinishTick = 13;
    s.CheckpointTick = 14;
    s.RacerName = "EARLIER";
    s.TrackName = "Track 99";
    // Dates count days from 1899-12-30, so this one falls in 1933 and cannot be mistaken for the
    // date of a file the test has just written.
    s.FileDate = 12345.5;
    s.DistanceBreaks = 15;
    s.SpeedBreaks = 16;
    s.DistanceBreaksBeforeFinish = 7;
    s.SpeedBreaksBeforeFinish = 8;
    s.AverageSpeed = 19.5f;
    s.MaxSpeed = 20.5f;
    s.RouteLength = 21.5f;
    s.SpeedSignature = 22;
    s.PositionSignature = 23;
    return s;
}

// A header whose words are 101 to 106, the name "AB", ticks 400, 500, 600.
RaceFileBuilder Header() {
    RaceFileBuilder b;
    for (int i = 1; i <= 6; ++i) {
        b.HeaderWord(i, static_cast<std::uint32_t>(100 + i));
    }
    // Ticks takes start, checkpoint and finish, the order in which they follow the name in the
    // file: 400 is the start, 500 the checkpoint and 600 the finish.
    return b.Name("AB").Ticks(400, 500, 600);
}

class LoadRaceTest : public ::testing::Test {
protected:
    // Loads `bytes` over the earlier load's summary.
    RaceSummary Load(const std::string& bytes) {
        const std::string path = dir.File("race.dat");
        {
            // The inner scope closes the stream before the load, otherwise bytes still in its
            // buffer would be missing from the file that is read.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        return LoadPath(path);
    }
    // Loads over a filled summary and a list that already holds a line. Expecting no lines after a
    // good load therefore also proves that the load cleared the list, and expecting one message
    // proves that it replaced the old line.
    RaceSummary LoadPath(const std::string& path) {
        RaceSummary summary = EarlierLoad();
        results.lines = {"shown before"};
        LoadRace(path, summary, results);
        return summary;
    }
    // Starts from a fresh summary, as only the date matters here; the result list is passed on as
    // it stands.
    double DateOfFile(const std::string& path) {
        RaceSummary summary;
        LoadRace(path, summary, results);
        return summary.FileDate;
    }

    TempFolder dir;
    CollectingResultList results;
};

using Lines = std::vector<std::string>;

TEST_F(LoadRaceTest, WhatCannotBeOpenedChangesNothing) {
    std::filesystem::create_directory(dir.File("folder"));
    // The last path is the empty string, which must fail with the same message as a missing file
    // or a folder.
    std::vector<std::string> paths = {dir.File("missing.dat"), dir.File("folder"), std::string()};
#if !defined(_WIN32)
    // Not regular files: a device, and a pipe, whose opening must not wait for a writer.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    paths.push_back(dir.File("pipe"));
    paths.push_back("/dev/null");
#endif
    for (const std::string& path : paths) {
        EXPECT_EQ(LoadPath(path), EarlierLoad()) << path;
        EXPECT_EQ(results.lines, Lines {"Cannot open input file"}) << path;
    }
}

// The counterpart of the short files below: one byte is enough for a load to date the summary,
// none leaves even the date of the earlier load.
TEST_F(LoadRaceTest, EmptyFileChangesNothingNotEvenTheDate) {
    EXPECT_EQ(Load(""), EarlierLoad());
    EXPECT_EQ(results.lines, Lines {"Input file is empty"});
}

TEST_F(LoadRaceTest, WriteProtectedFileIsRead) {
    const std::string path = dir.File("protected.dat");
    Header().WriteTo(path);
    // Only read permission is left, so a load that asked for write access as well would be refused
    // for an ordinary user.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const RaceSummary s = LoadPath(path);
    EXPECT_EQ(results.lines, Lines {});
    EXPECT_EQ(s.RacerName, "AB");
    EXPECT_EQ(s.FinishTick, 600);
}

struct ShortFileCase {
    const char* what;
    std::size_t size;  // the file is cut to this many bytes of Header()
    // Turns the earlier load's summary into the one expected after the cut, so a case names just
    // the fields that were reached.
    RaceSummary (*expected)(RaceSummary);
};

class ShortFile : public LoadRaceTest, public ::testing::WithParamInterface<ShortFileCase> {};

TEST_P(ShortFile, IsAWrongFileThatKeepsWhatItHadNotReached) {
    const ShortFileCase& c = GetParam();
    RaceSummary s = Load(Header().CutTo(c.size).Bytes());
    EXPECT_EQ(results.lines, Lines {"Wrong file"});
    RaceSummary expected = c.expected(EarlierLoad());
    expected.FileDate = s.FileDate;  // every load past the empty test dates the file
    // Shows that the date really was set; the comparison below cannot, since it takes the date
    // over from the result.
    EXPECT_NE(s.FileDate, EarlierLoad().FileDate);
    EXPECT_EQ(s, expected) << c.what;
}

// Header() puts the six words at bytes 0 to 23, "AB" and its zero byte at 24 to 26, then the start
// tick at 27, the checkpoint tick at 31 and the finish tick at 35, four bytes each. Words 1 and 2
// both land in RecordingTicks and words 3 to 6 in StartTick, the later one replacing the earlier.
// A value cut in the middle is not stored: 14 bytes hold three whole words, so StartTick is 103.
INSTANTIATE_TEST_SUITE_P(
    Cuts, ShortFile,
    ::testing::Values(
        ShortFileCase {"in word 1", 3, [](RaceSummary s) { return s; }},
        ShortFileCase {"after word 1", 4, [](RaceSummary s) { s.RecordingTicks = 101; return s; }},
        ShortFileCase {"in word 2", 7, [](RaceSummary s) { s.RecordingTicks = 101; return s; }},
        ShortFileCase {"after word 2", 8, [](RaceSummary s) { s.RecordingTicks = 102; return s; }},
        ShortFileCase {"in word 4", 14, [](RaceSummary s) { s.RecordingTicks = 102; s.StartTick = 103; return s; }},
        ShortFileCase {"at the first name byte", 24,
                       [](RaceSummary s) {
                           s.RecordingTicks = 102;
                           s.StartTick = 106;
                           // The name is read into 60 spaces, so a cut inside it leaves the bytes
                           // that were read followed by the remaining spaces.
                           s.RacerName = std::string(60, ' ');
                           return s;
                       }},
        ShortFileCase {"after the first name byte", 25,
                       [](RaceSummary s) {
                           s.RecordingTicks = 102;
                           s.StartTick = 106;
                           s.RacerName = "A" + std::string(59, ' ');
                           return s;
                       }},
        ShortFileCase {"in the start tick", 29,
                       [](RaceSummary s) {
                           // The name is whole, but two of the start tick's four bytes are
                           // missing, so StartTick still holds word 6.
                           s.RecordingTicks = 102;
                           s.StartTick = 106;
                           s.RacerName = "AB";
                           return s;
                       }},
        ShortFileCase {"in the checkpoint tick", 34,
                       [](RaceSummary s) {
                           s.RecordingTicks = 102;
                           s.StartTick = 400;
                           s.RacerName = "AB";
                           return s;
                       }},
        ShortFileCase {"in the finish tick", 38, [](RaceSummary s) {
                           // Three of the finish tick's bytes are there, yet FinishTick keeps the
                           // earlier load's 13.
                           s.RecordingTicks = 102;
                           s.StartTick = 400;
                           s.CheckpointTick = 500;
                           s.RacerName = "AB";
                           return s;
                       }}));

// The zero byte must be among the first 60 bytes of the name field, so 59 characters are the
// longest name that loads. With 60 the load stops before the ticks: StartTick stays at word 6 and
// the track name is untouched, although a frame follows.
TEST_F(LoadRaceTest, NameWithoutItsZeroByteInTheFirstSixtyIsAWrongFile) {
    const std::string sixty(60, 'N');
    RaceSummary s = Load(Header().Name(sixty, false).Frame(1, 2, 3).Bytes());
    EXPECT_EQ(results.lines, Lines {"Wrong file"});
    EXPECT_EQ(s.RacerName, sixty);
    EXPECT_EQ(s.StartTick, 106);
    EXPECT_EQ(s.TrackName, "Track 99");

    s = Load(Header().Name(std::string(59, 'N')).Bytes());
    EXPECT_EQ(results.lines, Lines {});
    EXPECT_EQ(s.RacerName, std::string(59, 'N'));
}

TEST_F(LoadRaceTest, HeaderAloneLoadsWithoutFrames) {
    // 37 bytes: an empty name and the three ticks.
    const std::string bytes = RaceFileBuilder().Recording(9000).Name("").Ticks(350, 0, 12301).Bytes();
    // Six words of 4 bytes, the name's zero byte and three ticks of 4 bytes: 24 + 1 + 12 = 37.
    ASSERT_EQ(bytes.size(), 37u);
    const RaceSummary s = Load(bytes);
    EXPECT_EQ(results.lines, Lines {});
    RaceSummary expected = EarlierLoad();
    expected.FileDate = s.FileDate;
    expected.RecordingTicks = 9000;
    expected.StartTick = 350;
    expected.CheckpointTick = 0;
    expected.FinishTick = 12301;
    expected.RacerName = "";
    // A load that gets past the header resets the track name and the motion figures even when
    // there is no frame to measure.
    expected.TrackName = "";
    expected.RouteLength = expected.MaxSpeed = expected.AverageSpeed = 0.0f;
    expected.DistanceBreaks = expected.DistanceBreaksBeforeFinish = 0;
    expected.SpeedBreaks = expected.SpeedBreaksBeforeFinish = 0;
    EXPECT_EQ(s, expected);  // both signatures kept
}

TEST_F(LoadRaceTest, FirstPositionLiesAfterTheNameAndThreeHundredRecords) {
    for (std::size_t nameLength : {0u, 59u}) {
        RaceFileBuilder b;
        b.Name(std::string(nameLength, 'R')).Ticks(301, 0, 100000).Frame(10, 20, 30).Frame(10.5f, 20, 30);
        // The name's length moves everything after it: 32840 - 32781 = 59, the difference between
        // the two names.
        ASSERT_EQ(b.PositionOffset(0), nameLength == 0 ? 32781u : 32840u);
        const std::string bytes = b.Bytes();
        ASSERT_EQ(bytes.substr(nameLength + 25, 4), std::string("\x2D\x01\0\0", 4));  // 301 at offset 25 + n
        const RaceSummary s = Load(bytes);
        EXPECT_EQ(results.lines, Lines {});
        EXPECT_EQ(s.RouteLength, 0.5f) << nameLength;
        // One step of 0.5 m in a tick of a hundredth of a second is 50 m/s, or 180 km/h.
        EXPECT_EQ(s.MaxSpeed, 180.0f) << nameLength;
    }
}

TEST_F(LoadRaceTest, FramesEndWhereAWholePositionNoLongerFits) {
    struct Case {
        std::size_t bytesAfterLastX;
        float route;
    };
    // Three frames 0.25 m apart; the last counts only with all 12 bytes of its position.
    for (const Case& c : {Case {11, 0.25f}, Case {12, 0.5f}, Case {109, 0.5f}}) {
        RaceFileBuilder b;
        b.Name("R").Ticks(301, 0, 100000).Frame(1, 1, 1).Frame(1.25f, 1, 1).Frame(1.5f, 1, 1);
        // The count starts at the first byte of the last x. With 11 bytes the last byte of z is
        // missing, so the third frame is dropped and one step of 0.25 m remains; with 12 both
        // steps count.
        b.EndAfterLastPosition(c.bytesAfterLastX);
        EXPECT_EQ(Load(b.Bytes()).RouteLength, c.route) << c.bytesAfterLastX;
        EXPECT_EQ(results.lines, Lines {});
    }
}

TEST_F(LoadRaceTest, TheFinishFramesPositionIsTakenAsTheFramesAreRead) {
    // 600 frames, each at its own place; the one at index 256 (the first of a
    // second batch) holds a no-value pattern that cleaning turns.
    const auto bytesWithFinish = [](std::int32_t finish) {
        RaceFileBuilder b;
        b.Name("R").Ticks(301, 0, finish);
        for (int i = 0; i < 600; ++i) {
            if (i == 256) {
                // The outcome's finish position must be the cleaned one, as in the trace, and not
                // the raw bytes; a finish at 301 + 256 checks this.
                b.RawFrame(testing::FloatBits(9.0f), 0x7FCF003Fu, testing::FloatBits(3.0f));
            } else {
                b.Frame(1.0f + 0.25f * static_cast<float>(i), 2.0f, 3.0f);
            }
        }
        return b.Bytes();
    };
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Frame i has tick 301 + i, so 301 to 900 are held. 301 + 255 is the last frame of the first
    // batch and 301 + 256 the first of the next. The extreme values guard the index arithmetic:
    // the smallest one minus 301 does not fit in 32 bits.
    const struct {
        std::int32_t finish;
        bool holds;
    } cases[] = {{kMin, false}, {300, false}, {301, true},   {301 + 255, true}, {301 + 256, true},
                 {301 + 257, true}, {301 + 599, true}, {301 + 600, false}, {kMax, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finish);
        const std::string path = dir.File("finish.dat");
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            const std::string bytes = bytesWithFinish(c.finish);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        RaceSummary plain;
        const LoadOutcome withoutTrace = LoadRaceFile(path, plain);
        RaceSummary traced;
        RaceTrace trace;
        const LoadOutcome withTrace = LoadRaceFile(path, traced, &trace);
        // The finish position must not depend on whether a trace was asked for.
        EXPECT_EQ(withoutTrace, withTrace);
        EXPECT_EQ(withTrace.frames, 600);
        EXPECT_EQ(withTrace.holdsFinishFrame, c.holds);
        const TraceFrame* atFinish = FrameAtTick(trace, c.finish);
        ASSERT_EQ(atFinish != nullptr, c.holds);
        if (c.holds) {
            EXPECT_EQ(withTrace.finishPosition, atFinish->position);
        }
    }
}

TEST_F(LoadRaceTest, NoValuePatternsMakeAnIncompletePosition) {
    RaceFileBuilder b;
    b.Name("R").Ticks(301, 0, 100000).Frame(5, 5, 5).Frame(5.25f, 5, 5);
    b.RawFrame(testing::FloatBits(5.5f), 0x7FCF003Fu, testing::FloatBits(5));  // speed 0
    b.Frame(5.75f, 5, 5);                                                       // 5 m from (5.5, 0, 5)
    b.Frame(6.0f, 5, 5);                                                        // after a speed of 0
    const RaceSummary s = Load(b.Bytes());
    // The steps into 5.25 and 6.0 give 0.25 m each. The step of about 5.006 m from (5.5, 0, 5) is
    // a distance break, which adds neither its length to the route nor its speed of about 1800
    // km/h to the maximum, so that stays at 0.25 m a tick, 90 km/h.
    EXPECT_EQ(s.RouteLength, 0.5f);
    EXPECT_EQ(s.DistanceBreaks, 1);
    EXPECT_EQ(s.MaxSpeed, 90.0f);
}

TEST_F(LoadRaceTest, SyntheticRideIsRecognisedWithItsBreaks) {
    const RaceSummary s = Load(testing::MakeSyntheticRide({}).Bytes());
    EXPECT_EQ(results.lines, Lines {});
    EXPECT_EQ(s.RacerName, "SynthRider");
    EXPECT_EQ(s.TrackName, "Track 70");
    EXPECT_EQ(s.DistanceBreaksBeforeFinish, 1);
    // The second distance break lies after the finish, while the only speed break lies before it.
    EXPECT_EQ(s.DistanceBreaks, 2);
    EXPECT_EQ(s.SpeedBreaksBeforeFinish, 1);
    EXPECT_EQ(s.SpeedBreaks, 1);
    EXPECT_GT(s.RouteLength, 1500.0f);
    EXPECT_GT(s.MaxSpeed, 80.0f);
    // A speed break follows a spike of more than 180 km/h, so a maximum below 100 shows that the
    // spike was left out of it.
    EXPECT_LT(s.MaxSpeed, 100.0f);
}

#if !defined(_WIN32)
// The file's date in local time, at the MS-DOS resolution between 1980 and 2107.
class FileDateTest : public LoadRaceTest {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may invalidate what getenv returned; the optional
        // keeps an unset TZ apart from an empty one, so that TearDown can restore either.
        savedTz = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
    void TearDown() override {
        if (savedTz) {
            ::setenv("TZ", savedTz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    double DateWithModificationTime(std::time_t when) {
        const std::string path = dir.File("dated.dat");
        // The file is written before its time is set, since writing would replace that time with
        // the current one.
        Header().WriteTo(path);
        // The first entry is the access time, the second the modification time.
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return DateOfFile(path);
    }
    std::optional<std::string> savedTz;
};

TEST_F(FileDateTest, SecondsRoundDownToEvenOnlyWithinTheDosYears) {
    const double dayFraction = 1.0 / 86400.0;
    // 2004-03-07 14:22:37 UTC is day 38053 after 1899-12-30.
    const double day = 38053.0 + (14 * 3600 + 22 * 60) * dayFraction;
    // An odd second drops to the even one below, 37 to 36, and an even one stays; the 3 seconds of
    // the 1975 date stay odd.
    EXPECT_DOUBLE_EQ(DateWithModificationTime(1078669357), day + 36 * dayFraction);
    EXPECT_DOUBLE_EQ(DateWithModificationTime(1078669356), day + 36 * dayFraction);
    // 1975-01-01 00:00:03 lies before the DOS years: the real time.
    EXPECT_DOUBLE_EQ(DateWithModificationTime(157766403), 27395.0 + 3 * dayFraction);
    const CalendarDate date = CalendarDateOf(DateWithModificationTime(1078669357));
    EXPECT_EQ(date.year, 2004);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 7);
}
#endif

}  // namespace
}  // namespace kolvari
