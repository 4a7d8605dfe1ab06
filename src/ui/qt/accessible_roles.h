#pragma once

class QWidget;

namespace kolvari::qt {

// The roles assistive technology reads for the program's own widgets: both
// windows are frames, the run view's pictures are images. Qt gives a plain
// QWidget no role of its own ("filler").
enum class AccessibleRole { Frame, Image };

// Gives `widget` `role` for assistive technology; the first call installs
// the factory that answers for every widget so marked.
void SetAccessibleRole(QWidget& widget, AccessibleRole role);

}  // namespace kolvari::qt
