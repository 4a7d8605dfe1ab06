/*
 * Draws comparisons by turning a RunPair into the two-run list that the general picture builders
 * take, passing size, alignment and texts on as they are.
 */
#include "pictures/compared_pictures.h"

namespace kolvari::pictures {
namespace {

// The reference must come first: RunsInPicture gives numbers, colours and alignment distances by
// position.
DrawnRuns Both(const RunPair& pair) { return DrawnRuns {{pair.reference, pair.run}, pair.alignment, pair.texts}; }

}  // namespace

SpeedGraph BuildComparedSpeedGraph(const RunPair& runs, int width, int height) {
    return BuildSpeedGraph(Both(runs), width, height);
}

RouteMap BuildComparedRouteMap(const RunPair& runs, int width, int height, std::optional<MapPlane> plane) {
    return BuildRouteMap(Both(runs), width, height, plane);
}

DeltaGraph BuildTimeDeltaGraph(const RunPair& runs, int width, int height) {
    // Both gives a DrawnRuns, so this calls the builder's overload, not itself.
    return BuildTimeDeltaGraph(Both(runs), width, height);
}

}  // namespace kolvari::pictures
