#pragma once

class QWidget;

namespace velmora {

// Screen readers hear what each control asks for: the diameter options are
// one group, "Wire diameter", and the separator lines are left out of the
// tree. The lists keep Qt's own interface, with their entries and the
// action that opens them; each is labelled by its question. Call once the
// application exists; later calls do nothing.
void InstallAccessibility();

// Whether a control is one of the window's straight lines.
bool IsLine(const QWidget& widget);

}  // namespace velmora
