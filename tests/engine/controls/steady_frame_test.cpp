/*
 * Opens a sample window, rests the mouse on a row, edits a text field and checks that sixty
 * further frames allocate nothing.
 */
#include "engine/input/install.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/install.h"
#include "engine/ui/events/pointers.h"
#include "tests/support/common/allocation_counter.h"
#include "tests/support/play/sample_window.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

TEST_F(UiTest, ARestingPointerAndABlinkingCaretAllocateNothing) {
    InstallInput(app);
    InstallControls(app);
    root = Template(kSampleWindow).Instantiate();
    Input::Post(input_event::MouseMove{AreaOf("Content/Row").Center()});
    Part<InputField>("Login").BeginEditing();
    RunFor(1.5s);

    // Both states are confirmed first, since a window with neither would pass the count below
    // without testing it.
    ASSERT_TRUE(Pointers::IsOverInterface() && InputField::IsAnyEditing());
    EXPECT_EQ(CountAllocations([&] { RunFrames(60); }), 0);
}

}  // namespace
}  // namespace cinder
