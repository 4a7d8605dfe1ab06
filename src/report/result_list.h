#pragma once

#include <string>

namespace kolvari {

// The lines of text the user is shown: the report's lines and the failure
// lines of a load, as the window shows them. Nothing reads the list back.
class ResultList {
public:
    virtual ~ResultList() = default;
    virtual void AddLine(const std::string& text) = 0;
    virtual void ClearLines() = 0;
};

}  // namespace kolvari
