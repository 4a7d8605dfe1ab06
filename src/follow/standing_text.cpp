/*
 * Puts a run's standing against its racer's best into words: one line for the report and a few for
 * the overlay. Both compare with the best before this run, and a run that does not count says so
 * instead of giving a gap. The overlay text is made from a small set of facts, which an archived
 * run can fill as well as a judged one.
 */
#include "follow/standing_text.h"

#include "text/fixed_number.h"

namespace kolvari::follow {
namespace {

std::string Seconds(std::int64_t ticks) { return HundredthsText(ticks); }

// Gains and losses both carry a sign: 50 ticks slower is +0.50, 50 faster is -0.50.
std::string Gap(std::int64_t ticks) {
    FixedForm form;
    form.plusSign = true;
    return HundredthsText(ticks, form);
}

std::string Track(const std::string& track) { return track.empty() ? std::string("no track") : track; }

}  // namespace

std::string StandingLine(const JudgedRun& run) {
    // The name and the track as the report above it writes them.
    const std::string who = run.summary.RacerName + " on " + Track(run.summary.TrackName);
    if (!run.Counts()) {
        std::string line = "Does not count for a best: ";
        for (std::size_t i = 0; i < run.verdict.reasons.size(); ++i) {
            line += (i == 0 ? "" : ", ") + std::string(league::ReasonWords(run.verdict.reasons[i]));
        }
        return line;
    }
    // Comes before the new-best case: a first run that counts is also a new best, and the lines
    // below read bestBefore without a test.
    if (!run.bestBefore) {
        return "First run of " + who + ": " + Seconds(run.displayedTicks);
    }
    const std::int64_t gap = static_cast<std::int64_t>(run.displayedTicks) - *run.bestBefore;
    if (run.newBest) {
        return "New best of " + who + ": " + Seconds(run.displayedTicks) + " (was " + Seconds(*run.bestBefore) +
               ", " + Gap(gap) + ")";
    }
    if (gap == 0) {
        return "Equals the best of " + who + ": " + Seconds(*run.bestBefore);
    }
    // Only slower runs get here: 6050 against 6000 ticks gives a gap of +0.50 and a best of 60.00.
    return Gap(gap) + " to the best of " + who + ": " + Seconds(*run.bestBefore);
}

OverlayFacts OverlayFactsOf(const JudgedRun& run) {
    return OverlayFacts {run.track, run.displayedTicks, run.bestBefore, run.Counts()};
}

std::string OverlayText(const OverlayFacts& facts) {
    std::string text = "Track: " + Track(facts.track) + "\n";
    text += "Time: " + Seconds(facts.displayedTicks) + "\n";
    // The same rule as in RunJudge::Judge, worked out again because the facts carry no such flag.
    // It also guards the last branch below: a run that counts and is no new best must have an
    // earlier best to subtract.
    const bool newBest = facts.counts && (!facts.bestBefore || facts.displayedTicks < *facts.bestBefore);
    if (facts.bestBefore) {
        text += "Best: " + Seconds(*facts.bestBefore) + "\n";
    }
    if (!facts.counts) {
        text += "Gap: does not count\n";
    } else if (newBest) {
        text += "Gap: new best\n";
    } else {
        text += "Gap: " + Gap(static_cast<std::int64_t>(facts.displayedTicks) - *facts.bestBefore) + "\n";
    }
    return text;
}

}  // namespace kolvari::follow
