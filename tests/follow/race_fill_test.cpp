/*
 * Checks how a race file's bytes tell whether it is complete, and how that answer and the time
 * since the last change decide when it is read and taken. Files are built with a chosen announced
 * length and frame count, then cut at exact offsets to imitate a write in progress. The timing
 * rules are plain functions of durations, so nothing here sleeps.
 */
#include "follow/race_fill.h"

#include <gtest/gtest.h>

#include <string>

#include "follow/settle_rules.h"
#include "race_builder/race_file_builder.h"

namespace kolvari::follow {
namespace {

using testing::RaceFileBuilder;

// A race file announcing `recording` ticks and holding `frames` frames from tick 301.
std::string Race(std::int32_t recording, int frames, std::size_t tail = 12) {
    RaceFileBuilder builder;
    builder.Recording(recording).Name("Ann").Ticks(342, 0, 500);
    for (int i = 0; i < frames; ++i) {
        builder.Frame(1.0f + static_cast<float>(i), 2.0f, 3.0f);
    }
    // Without a frame there is no last position to end after, so the file stays a bare header.
    if (frames > 0) {
        builder.EndAfterLastPosition(tail);
    }
    return builder.Bytes();
}

TEST(FillOf, TellsAFileStillBeingWrittenFromADoneOne) {
    // Ticks 301 to 310 are ten frames, so this file is exactly full and one byte less makes it
    // Short.
    const std::string whole = Race(310, 10);
    // The cuts follow the header: 24 bytes, 3 for "Ann", 1 for its end and 12 for the ticks, 40 in
    // all. At 36 bytes it is no race yet, at 40 it is a short one. Surplus frames do no harm: 305
    // announces five and ten are there.
    const struct {
        const char* what;
        std::string bytes;
        RaceFill fill;
    } cases[] = {
        {"empty", "", RaceFill::NotARace},
        {"inside the header words", whole.substr(0, 20), RaceFill::NotARace},
        {"inside the name", whole.substr(0, 26), RaceFill::NotARace},
        {"sixty bytes of name without its end", std::string(24, '\0') + std::string(70, 'n'), RaceFill::NotARace},
        {"inside the ticks", whole.substr(0, 24 + 3 + 1 + 8), RaceFill::NotARace},
        {"the header alone", whole.substr(0, 24 + 3 + 1 + 12), RaceFill::Short},
        {"every frame but the last", Race(310, 9), RaceFill::Short},
        {"the last position one byte short", whole.substr(0, whole.size() - 1), RaceFill::Short},
        {"the last tick's position and no more", whole, RaceFill::Complete},
        {"the last record whole", Race(310, 10, 109 - 44), RaceFill::Complete},
        {"more frames than announced", Race(305, 10), RaceFill::Complete},
        {"no frame announced", Race(0, 0), RaceFill::Complete},
        {"a recording of 300 ticks, none read", Race(300, 0), RaceFill::Complete},
        {"a length that no file reaches", Race(0x7FFFFFFF, 10), RaceFill::Short},
        {"a negative length announces nothing", Race(-1, 10), RaceFill::Complete},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(FillOf(test.bytes), test.fill);
    }
    EXPECT_EQ(CompleteSize(0, 301), 32781 + 12);
    // The first argument adds its own value in bytes, 32781 + 59 = 32840, and one more tick adds a
    // record of 109.
    EXPECT_EQ(CompleteSize(59, 302), 32840 + 109 + 12);
}

TEST(SettleRules, WhenAFileIsReadAndWhenTaken) {
    EXPECT_TRUE(ReadyToRead(true, 0ms));
    EXPECT_FALSE(ReadyToRead(false, 499ms));
    EXPECT_TRUE(ReadyToRead(false, 500ms));
    // Only a short file has to wait, and the limit itself counts: 4999 ms is too early, 5000 ms is
    // enough.
    const struct {
        RaceFill fill;
        Clock::duration sinceChange;
        bool take;
    } cases[] = {
        {RaceFill::Complete, 0ms, true},
        {RaceFill::NotARace, 0ms, true},
        {RaceFill::Short, 4999ms, false},
        {RaceFill::Short, 5000ms, true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(TakeNow(test.fill, test.sinceChange), test.take)
            << static_cast<int>(test.fill) << " after " << test.sinceChange.count();
    }
    Clock::duration waited {};
    for (int attempt = 0; attempt < 10; ++attempt) {
        waited += BusyPause(attempt);
    }
    EXPECT_EQ(BusyPause(0), 50ms);
    EXPECT_EQ(BusyPause(1), 100ms);
    // The pause is capped: doubling 50 ms twenty times would come to more than fourteen hours.
    EXPECT_EQ(BusyPause(20), 1s);
    EXPECT_GE(waited, kBusyGiveUp);  // the tries go on past the give-up time
}

}  // namespace
}  // namespace kolvari::follow
