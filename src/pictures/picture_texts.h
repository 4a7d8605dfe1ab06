#pragma once

#include <array>
#include <string>

#include "translation/text_mark.h"

namespace kolvari::pictures {

// The words inside the pictures, UTF-8. The default is English, as
// kolvari-dat's pictures; the windows draw with their translation.
// Placeholders (%1, %2, ...) are filled in after the translation.
struct PictureTexts {
    // The titles: what the picture shows, then the runs (RunsTitle).
    // TRANSLATORS: the title of the speed graph of one run.
    std::string speed = N_("Speed");
    // TRANSLATORS: the title of the speed graph of two runs compared.
    std::string speedOverDistance = N_("Speed over distance");
    // TRANSLATORS: the title of the route map; %1 is its plane, such as "x-y".
    std::string route = N_("Route (%1)");
    // TRANSLATORS: the title of the picture of the time one run gains or
    // loses on the other.
    std::string timeDeltaOverDistance = N_("Time delta over distance");
    // TRANSLATORS: a title for one run: %1 what the picture shows (such as
    // "Speed"), %2 the racer's name, %3 the track's name.
    std::string oneRunOnTrack = N_("%1: %2, track: %3");
    // TRANSLATORS: a title for one run whose track is not known: %1 what the
    // picture shows, %2 the racer's name.
    std::string oneRun = N_("%1: %2");
    // TRANSLATORS: a title for two runs on one track: %1 what the picture
    // shows, %2 the track's name.
    std::string twoRunsOnTrack = N_("%1, track: %2");
    // TRANSLATORS: a title for two runs on different tracks: %1 what the
    // picture shows, %2 and %3 the tracks' names.
    std::string twoRunsOnTracks = N_("%1, tracks: %2 / %3");
    // TRANSLATORS: in place of a racer's name the race file does not give.
    std::string noName = N_("(no name)");
    // TRANSLATORS: in place of the track's name in a title, for a track that
    // was not recognised.
    std::string trackNotIdentified = N_("not identified");
    // TRANSLATORS: as above, for a run without a moving frame, whose track
    // was never looked for.
    std::string trackNotIdentifiedNoMovingFrame = N_("not identified: no moving frame");

    // Axes.
    // TRANSLATORS: the unit of speed, on the speed axis and the map's colour key.
    std::string kmPerHour = N_("km/h");
    // TRANSLATORS: the unit of time (seconds) on the time delta's axis.
    std::string seconds = N_("s");
    // TRANSLATORS: the speed graph's horizontal axis for one run.
    std::string raceTimeAxis = N_("race time (s), 0 at the start");
    // TRANSLATORS: the speed graph's horizontal axis for two runs compared.
    std::string ownRouteAxis = N_("distance along each run's own route (m), 0 at its start");
    // TRANSLATORS: the time delta's horizontal axis; the reference is the run
    // compared with.
    std::string referenceRouteAxis = N_("distance along the reference's route (m), 0 at its start");
    // TRANSLATORS: the time delta's note on its vertical axis: a time above 0
    // means the run is behind the reference.
    std::string behindAhead = N_("above 0: the run is behind, below: ahead");
    // TRANSLATORS: the route map's axes: %1 and %2 are the letters x, y or z.
    std::string mapAxes = N_("%1 to the right, %2 up");
    // TRANSLATORS: the route map's scale bar: %1 is a length in metres.
    std::string metres = N_("%1 m");

    // Legend entries and mark labels.
    // TRANSLATORS: a legend entry: the speed line.
    std::string speedLine = N_("speed");
    std::string spike = N_("spike");
    std::string distanceBreak = N_("distance break");
    std::string speedBreak = N_("speed break");
    // TRANSLATORS: a legend entry when there are too many marks to draw one
    // by one: %1 is how many.
    std::string spikesMerged = N_("spike (%1, marks merged)");
    std::string distanceBreaksMerged = N_("distance break (%1, marks merged)");
    std::string speedBreaksMerged = N_("speed break (%1, marks merged)");
    // TRANSLATORS: the start line of the race (a legend entry and a mark
    // label in the pictures).
    std::string start = N_("start");
    // TRANSLATORS: the race's checkpoint (a legend entry and a mark label).
    std::string checkpoint = N_("checkpoint");
    // TRANSLATORS: the race's finish line (a legend entry and a mark label).
    std::string finish = N_("finish");
    // TRANSLATORS: a mark label on the time delta: %1 is the time the run is
    // behind (+) or ahead (-) at the checkpoint, in seconds, such as "-0.25".
    std::string checkpointDelta = N_("checkpoint %1 s");
    // TRANSLATORS: as above, at the finish.
    std::string finishDelta = N_("finish %1 s");
    // TRANSLATORS: the time delta's legend: %1 is the run, %2 the run it is
    // compared with, each as a racer's name and a file name.
    std::string timeDeltaLegend = N_("time delta: %1 minus %2");

    // In place of the picture.
    std::string noPositions = N_("No positions to draw");
    std::string noFrames = N_("No frames to draw");
    std::string noReference = N_("No time delta to draw: there is no run to compare with");
    std::string noFramesFromStart = N_("No time delta to draw: a run has no frames from its start on");
};

// Every text of PictureTexts, for whoever replaces them all (a translation).
inline constexpr std::array<std::string PictureTexts::*, 36> kPictureTextFields = {{
    &PictureTexts::speed,
    &PictureTexts::speedOverDistance,
    &PictureTexts::route,
    &PictureTexts::timeDeltaOverDistance,
    &PictureTexts::oneRunOnTrack,
    &PictureTexts::oneRun,
    &PictureTexts::twoRunsOnTrack,
    &PictureTexts::twoRunsOnTracks,
    &PictureTexts::noName,
    &PictureTexts::trackNotIdentified,
    &PictureTexts::trackNotIdentifiedNoMovingFrame,
    &PictureTexts::kmPerHour,
    &PictureTexts::seconds,
    &PictureTexts::raceTimeAxis,
    &PictureTexts::ownRouteAxis,
    &PictureTexts::referenceRouteAxis,
    &PictureTexts::behindAhead,
    &PictureTexts::mapAxes,
    &PictureTexts::metres,
    &PictureTexts::speedLine,
    &PictureTexts::spike,
    &PictureTexts::distanceBreak,
    &PictureTexts::speedBreak,
    &PictureTexts::spikesMerged,
    &PictureTexts::distanceBreaksMerged,
    &PictureTexts::speedBreaksMerged,
    &PictureTexts::start,
    &PictureTexts::checkpoint,
    &PictureTexts::finish,
    &PictureTexts::checkpointDelta,
    &PictureTexts::finishDelta,
    &PictureTexts::timeDeltaLegend,
    &PictureTexts::noPositions,
    &PictureTexts::noFrames,
    &PictureTexts::noReference,
    &PictureTexts::noFramesFromStart,
}};

}  // namespace kolvari::pictures
