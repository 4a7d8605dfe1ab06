#include "league/run_verdict.h"

#include <string>

#include "analysis/race_file_layout.h"
#include "report/race_figures.h"

namespace kolvari::league {

RunVerdict VerdictOf(const LoadOutcome& outcome, const RaceSummary& summary) {
    RunVerdict result;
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
    if (summary.DistanceBreaksBeforeFinish > 0) {
        result.reasons.push_back(Reason::DistanceBreak);
    }
    if (summary.SpeedBreaksBeforeFinish > 0) {
        result.reasons.push_back(Reason::SpeedBreak);
    }
    // The recording ends before the finish by its header's length, or by its
    // frames: a file cut short (the game stopped writing it) holds fewer
    // frames than its header announces, and its last frame comes first.
    const std::int64_t lastFrameTick = race_file::kFirstFrameTick - 1 + outcome.frames;
    if (figures.lagAfterFinish < 0 || lastFrameTick < summary.FinishTick) {
        result.reasons.push_back(Reason::NoFinish);
    }
    if (figures.displayedTime <= 0) {
        result.reasons.push_back(Reason::BadTicks);
    }
    if (IsUnknownTrack(summary.TrackName)) {
        result.reasons.push_back(Reason::UnknownTrack);
    }
    result.verdict = result.reasons.empty() ? Verdict::Ok : Verdict::Review;
    return result;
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

std::string_view ReasonKey(Reason reason) {
    switch (reason) {
    case Reason::DistanceBreak: return "distance-break";
    case Reason::SpeedBreak: return "speed-break";
    case Reason::NoFinish: return "no-finish";
    case Reason::BadTicks: return "bad-ticks";
    case Reason::UnknownTrack: return "unknown-track";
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
    case Reason::BadTicks: return "time zero or negative";
    case Reason::UnknownTrack: return "track not identified";
    case Reason::CannotOpen: return "cannot open the file";
    case Reason::Empty: return "the file is empty";
    case Reason::WrongFile: return "not a race file";
    }
    return "";
}

std::string ReasonKeys(const std::vector<Reason>& reasons) {
    std::string keys;
    for (const Reason reason : reasons) {
        if (!keys.empty()) {
            keys.push_back(' ');
        }
        keys += ReasonKey(reason);
    }
    return keys;
}

}  // namespace kolvari::league
