/*
 * Judges a single run and puts verdicts and reasons into text. VerdictOf turns a failed load into
 * one reason and otherwise gathers a reason for each rule the run breaks; AddReasons merges in
 * reasons found elsewhere. Both leave the reasons in the order of the enum, and a loaded run with
 * a reason becomes Review. The functions keep no state between calls.
 */
#include "league/run_verdict.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "analysis/race_file_layout.h"
#include "report/race_figures.h"

namespace kolvari::league {

RunVerdict VerdictOf(const LoadOutcome& outcome, const RaceSummary& summary) {
    RunVerdict result;
    // Failed loads return from here, so the figures below are taken only from a loaded summary.
    switch (outcome.status) {
    case LoadStatus::Loaded:
        break;
    case LoadStatus::CannotOpen:
        return {Verdict::Failed, {Reason::CannotOpen}};
    case LoadStatus::Empty:
        return {Verdict::Failed, {Reason::Empty}};
    case LoadStatus::WrongFile:
    case LoadStatus::Interrupted:  // only a window's load is cut short
        return {Verdict::Failed, {Reason::WrongFile}};
    }
    const RaceFigures figures = FiguresOf(summary);
    // The tests run in the order of Reason, so the list needs no sorting; a new rule has to go in
    // at its place in the enum.
    if (summary.DistanceBreaksBeforeFinish > 0) {
        result.reasons.push_back(Reason::DistanceBreak);
    }
    if (summary.SpeedBreaksBeforeFinish > 0) {
        result.reasons.push_back(Reason::SpeedBreak);
    }
    // The report's figures wrap at 32 bits; these comparisons must not.
    const std::int64_t start = summary.StartTick;
    const std::int64_t checkpoint = summary.CheckpointTick;
    const std::int64_t finish = summary.FinishTick;
    // The tick of the last frame held: with 100 frames it is the first frame's tick plus 99, and
    // with none it lies just before the first.
    const std::int64_t lastFrameTick = race_file::kFirstFrameTick - 1 + outcome.frames;
    if (summary.RecordingTicks < finish || finish > lastFrameTick) {
        result.reasons.push_back(Reason::NoFinish);
    }
    // Zero stands for no checkpoint. With start 10 and finish 500, a checkpoint at 10 or at 500 is
    // stray, and one at 11 is not.
    const bool strayCheckpoint = checkpoint != 0 && !(start < checkpoint && checkpoint < finish);
    if (figures.displayedTime <= 0 || start < race_file::kFirstFrameTick || strayCheckpoint) {
        result.reasons.push_back(Reason::BadTicks);
    }
    if (IsUnknownTrack(summary.TrackName)) {
        result.reasons.push_back(Reason::UnknownTrack);
    }
    result.verdict = result.reasons.empty() ? Verdict::Ok : Verdict::Review;
    return result;
}

void AddReasons(RunVerdict& verdict, const std::vector<Reason>& more) {
    for (const Reason reason : more) {
        // Looks in the growing list, so a reason repeated within `more` is dropped too.
        if (std::find(verdict.reasons.begin(), verdict.reasons.end(), reason) == verdict.reasons.end()) {
            verdict.reasons.push_back(reason);
        }
    }
    // BadTicks with TooFast and DistanceBreak added becomes DistanceBreak, BadTicks, TooFast.
    std::sort(verdict.reasons.begin(), verdict.reasons.end());
    // Failed stays Failed; only Ok is lowered.
    if (!verdict.reasons.empty() && verdict.verdict == Verdict::Ok) {
        verdict.verdict = Verdict::Review;
    }
}

bool IsUnknownTrack(std::string_view trackText) { return trackText.empty() || trackText == kUnknownTrackText; }

std::string_view VerdictKey(Verdict verdict) {
    switch (verdict) {
    case Verdict::Ok: return "ok";
    case Verdict::Review: return "review";
    case Verdict::Failed: return "failed";
    }
    return "failed";
}

// A key must hold no space, because ReasonKeys separates keys with one and a script could not tell
// the two apart.
std::string_view ReasonKey(Reason reason) {
    switch (reason) {
    case Reason::DistanceBreak: return "distance-break";
    case Reason::SpeedBreak: return "speed-break";
    case Reason::NoFinish: return "no-finish";
    case Reason::BadTicks: return "bad-ticks";
    case Reason::UnknownTrack: return "unknown-track";
    case Reason::ShortRoute: return "short-route";
    case Reason::OffFinish: return "off-finish";
    case Reason::TooFast: return "too-fast";
    case Reason::CannotOpen: return "cannot-open";
    case Reason::Empty: return "empty";
    case Reason::WrongFile: return "wrong-file";
    }
    return "";
}

std::string_view ReasonWords(Reason reason) {
    switch (reason) {
    case Reason::DistanceBreak: return "position jumps before the finish";
    case Reason::SpeedBreak: return "speed jumps before the finish";
    case Reason::NoFinish: return "recording ends before the finish";
    case Reason::BadTicks: return "impossible start, checkpoint or finish tick";
    case Reason::UnknownTrack: return "track not identified";
    case Reason::ShortRoute: return "route much shorter than the track's other runs";
    case Reason::OffFinish: return "finish away from where the track's other runs finish";
    case Reason::TooFast: return "much faster than the track's other runs";
    case Reason::CannotOpen: return "cannot open the file";
    case Reason::Empty: return "the file is empty";
    case Reason::WrongFile: return "not a race file";
    }
    return "";
}

std::string ReasonKeys(const std::vector<Reason>& reasons) {
    std::string keys;
    for (const Reason reason : reasons) {
        // The separator goes before each key but the first, as in "distance-break no-finish", so
        // no space is left at either end.
        if (!keys.empty()) {
            keys.push_back(' ');
        }
        keys += ReasonKey(reason);
    }
    return keys;
}

}  // namespace kolvari::league
