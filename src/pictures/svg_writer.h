#pragma once

#include <string>

#include "pictures/picture_model.h"

namespace kolvari::pictures {

// A picture as an SVG document (UTF-8, lines ending in "\n"), the same bytes
// on every platform and in every locale. Each item is one element whose
// class is its role's name (RoleClass); marks also carry data-tick="N", the
// items of a second run data-run="2", and a mark merged from several
// data-count="N" (how many it stands for; its tick is the first of theirs). A polyline of one colour is one
// <path>; one of several colours (the route) is a <g> of one <path> per colour.
// Coordinates are written to a tenth of a pixel.
std::string PictureToSvg(const Picture& picture);

}  // namespace kolvari::pictures
