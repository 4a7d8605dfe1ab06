/*
 * Maps a Role to its class name through one switch that keeps no state and returns string
 * literals, so the pointer stays valid for the whole program and is not to be freed.
 */
#include "pictures/picture_model.h"

namespace kolvari::pictures {

const char* RoleClass(Role role) {
    switch (role) {
    case Role::Background:
        return "background";
    case Role::PlotArea:
        return "plot-area";
    case Role::Grid:
        return "grid";
    case Role::Axis:
        return "axis";
    case Role::AxisLabel:
        return "axis-label";
    case Role::Title:
        return "title";
    case Role::Legend:
        return "legend";
    case Role::Message:
        return "message";
    case Role::Speed:
        return "speed";
    case Role::Spike:
        return "spike";
    case Role::Route:
        return "route";
    case Role::Start:
        return "start";
    case Role::Checkpoint:
        return "checkpoint";
    case Role::Finish:
        return "finish";
    case Role::DistanceBreak:
        return "distance-break";
    case Role::SpeedBreak:
        return "speed-break";
    case Role::MarkLabel:
        return "mark-label";
    case Role::ScaleBar:
        return "scale-bar";
    case Role::ColourKey:
        return "colour-key";
    case Role::Cursor:
        return "cursor";
    case Role::TimeDelta:
        return "time-delta";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number. The switch
    // has no default, so a compiler that checks enum switches can point out a Role added without a
    // name.
    return "item";
}

}  // namespace kolvari::pictures
