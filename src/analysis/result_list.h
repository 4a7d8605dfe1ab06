#pragma once

#include <string>

namespace kolvari {

// The lines of text the user is shown: race loading writes its failure lines
// here and the report its lines. Nothing reads the list back.
class ResultList {
public:
    virtual ~ResultList() = default;
    virtual void AddLine(const std::string& text) = 0;
    virtual void ClearLines() = 0;
};

}  // namespace kolvari
