#include "pictures/compared_pictures.h"

// Placeholder bodies: every picture says there is nothing to draw yet.

namespace kolvari::pictures {

std::string RunLabel(const RaceSummary& summary, const std::string& path) {
    return summary.RacerName + " (" + path + ")";
}

SpeedGraph BuildComparedSpeedGraph(const RunPair&, int, int) { return {}; }

RouteMap BuildComparedRouteMap(const RunPair&, int, int, std::optional<MapPlane>) { return {}; }

DeltaGraph BuildTimeDeltaGraph(const RunPair&, int, int) { return {}; }

std::string ComparedGraphSvg(const RunPair&) { return {}; }
std::string ComparedMapSvg(const RunPair&) { return {}; }
std::string TimeDeltaSvg(const RunPair&) { return {}; }

}  // namespace kolvari::pictures
