#include "client/shell/kit/widgets/press_on_escape.h"

#include "engine/input/input.h"
#include "engine/ui/controls/button.h"

namespace cinder {

void PressOnEscape::OnFrame() {
    if (Input::WentDown(KeyCode::Escape)) Owner().Require<Button>().Submit();
}

}  // namespace cinder
