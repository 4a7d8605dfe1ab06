#pragma once

#include <array>
#include <string>

#include "translation/text_mark.h"

namespace kolvari {

// The words of the comparison's text table (ComparisonText), UTF-8. The
// default is English, as kolvari-dat writes it; the run view shows its
// translation. The data forms (CSV, JSON) keep their own column names.
struct ComparisonLabels {
    // TRANSLATORS: the split table's first heading, over the times taken at
    // the checkpoint and the finish (a noun: a split time).
    std::string split = N_("Split");
    // TRANSLATORS: the split table's second heading, over the figures of the
    // whole runs (route length, speeds, counts).
    std::string figure = N_("Figure");
    // TRANSLATORS: a column heading: the race file the run is compared with.
    std::string reference = N_("Reference");
    // TRANSLATORS: a column heading: the run shown (a noun).
    std::string run = N_("Run");
    // TRANSLATORS: a column heading: the run's figure minus the reference's.
    std::string delta = N_("Delta");
    // TRANSLATORS: a column heading: the delta of the time since the
    // previous split.
    std::string segment = N_("Segment");
    // TRANSLATORS: the split table's rows; ", s", ", m" and ", km/h" give
    // the unit.
    std::string checkpointTime = N_("Checkpoint 1 time, s");
    std::string finishTime = N_("Finish time, s");
    std::string routeLength = N_("Length of the route, m");
    std::string averageSpeed = N_("Average speed, km/h");
    std::string maxSpeed = N_("Maximum speed, km/h");
    std::string distanceBreaksBeforeFinish = N_("Distance breaks before finish");
    std::string distanceBreaksAfterFinish = N_("Distance breaks after finish");
    std::string speedBreaksBeforeFinish = N_("Speed breaks before finish");
    std::string speedBreaksAfterFinish = N_("Speed breaks after finish");
};

// Every text of ComparisonLabels, for whoever replaces them all (a translation).
inline constexpr std::array<std::string ComparisonLabels::*, 15> kComparisonLabelFields = {{
    &ComparisonLabels::split,
    &ComparisonLabels::figure,
    &ComparisonLabels::reference,
    &ComparisonLabels::run,
    &ComparisonLabels::delta,
    &ComparisonLabels::segment,
    &ComparisonLabels::checkpointTime,
    &ComparisonLabels::finishTime,
    &ComparisonLabels::routeLength,
    &ComparisonLabels::averageSpeed,
    &ComparisonLabels::maxSpeed,
    &ComparisonLabels::distanceBreaksBeforeFinish,
    &ComparisonLabels::distanceBreaksAfterFinish,
    &ComparisonLabels::speedBreaksBeforeFinish,
    &ComparisonLabels::speedBreaksAfterFinish,
}};

}  // namespace kolvari
