#pragma once

namespace cinder {

class Control;

/// Selects the control that follows `from` on its canvas, going round, and scrolls it into view. Controls that a
/// pointer could not reach either, such as those behind a dialog, are passed over.
void SelectNextControl(const Control& from, bool backwards);

}  // namespace cinder
