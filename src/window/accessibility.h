#pragma once

class QWidget;

namespace velmora {

// Screen readers hear what each control asks for: a list keeps its own
// name whatever entry it shows (Qt would read out the entry), the diameter
// options are one group, "Wire diameter", and the separator lines are left
// out of the tree. Call once the application exists; later calls do nothing.
void InstallAccessibility();

// Whether a control is one of the window's straight lines.
bool IsLine(const QWidget& widget);

}  // namespace velmora
