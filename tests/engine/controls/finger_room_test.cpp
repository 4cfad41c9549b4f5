/*
 * Checks that layout groups enlarge small controls to the finger size on a phone and leave them
 * alone on a desktop. Every test runs once for each platform: the fixture sets the mobile flag
 * before any markup is shown, then the test lays the markup out and compares the resulting sizes
 * with the ones wanted there.
 */
#include <fmt/format.h>

#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

constexpr float kSide = Control::kFingerSide;

/// On a phone, or not.
class FingerRoom : public Play, public testing::WithParamInterface<bool> {
protected:
    FingerRoom() { Service<Platform>().isMobile = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(, FingerRoom, testing::Bool(),
                         [](const auto& phone) { return phone.param ? "Phone" : "Desktop"; });

TEST_P(FingerRoom, GroupsGiveEachControlRoomForAFingerOnAPhone) {
    // The figures hold only while the finger side lies between 42 and 50: a 42-wide button must
    // grow to it, and a 50-high one must already be tall enough. Growth is per axis, so a 90 by 24
    // slider gains height and keeps its width. A width of 0 means that it depends on the text and
    // is not compared.
    const struct {
        const char* markup;
        Vec2 onADesktop;
        Vec2 onAPhone;
    } cases[] = {
        {"<row name='Row'><button name='C' size='42 22'/></row>", {42, 22}, {kSide, kSide}},
        {"<column name='Row'><button name='C' size='30 30' minHeight='33'/></column>", {30, 33}, {kSide, kSide}},
        // A row of a fixed height grows to hold it.
        {"<row name='Row' height='30'><toggle name='C' size='20'/></row>", {20, 20}, {kSide, kSide}},
        {"<row name='Row' height='30' stretch='true'><button name='C' text='Да'/></row>", {0, 30}, {0, kSide}},
        {"<row name='Row'><slider name='C' size='90 24'/></row>", {90, 24}, {90, kSide}},
        {"<grid name='Row' cell='60 30' columns='2'><button name='C' text='Да'/></grid>", {60, 30}, {60, kSide}},
        {"<row name='Row'><button name='C' size='120 50'/></row>", {120, 50}, {120, 50}},
        // A bar shows a level, and a plain panel takes no press.
        {"<row name='Row'><slider name='C' size='90 12' handle='false'/></row>", {90, 12}, {90, 12}},
        {"<row name='Row'><panel name='C' size='10'/></row>", {10, 10}, {10, 10}},
    };
    for (const auto& [markup, onADesktop, onAPhone] : cases) {
        SCOPED_TRACE(markup);
        Object& canvas =
            Show(fmt::format("<canvas order='100'><column anchor='top-left' fit='both'>{}</column></canvas>", markup));
        RunFrames();
        const Vec2 wanted = GetParam() ? onAPhone : onADesktop;
        const Vec2 size = canvas.Part<UiRect>("Row/C").Size();
        if (wanted.x > 0) EXPECT_EQ(size.x, wanted.x);
        EXPECT_EQ(size.y, wanted.y);
        EXPECT_GE(canvas.Part<UiRect>("Row").Size().y, size.y) << "what holds it makes room for it";
        // Removes this case's canvas so that the next one starts without it on the screen.
        canvas.Destroy();
    }
}

// With no group around it, the bar must raise its own authored height of 30, and its buttons must
// fill the result.
TEST_P(FingerRoom, ABarThatNothingPlacesGrowsToHoldItsButtonsOnAPhone) {
    Object& canvas = Show(R"(<canvas order='100'>
                               <row name='Bar' anchor='top' height='30' fit='width' gap='6'>
                                 <button name='Ok' text='Да'/><button name='No' text='Нет'/>
                               </row>
                             </canvas>)");
    RunFrames();
    const float wanted = GetParam() ? kSide : 30;
    EXPECT_EQ(canvas.Part<UiRect>("Bar").Size().y, wanted);
    EXPECT_EQ(canvas.Part<UiRect>("Bar/No").Size().y, wanted);
}

}  // namespace
}  // namespace cinder
