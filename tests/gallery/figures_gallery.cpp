#include <functional>

#include <fmt/format.h>

#include "client/player/view/player_view.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

struct Pose {
    int legs;
    int body;
};

/// A lit patch of ground with a camera, without the menu in front of it.
using ShowMarkup = std::function<Object&(std::string_view)>;

Object& Stage(const std::function<void()>& settle, const ShowMarkup& show, float cameraSize, Vec2 centre) {
    settle();
    for (const Ref<Scene>& scene : Scenes::All()) {
        for (Object& top : scene->Roots()) top.SetActive(false);
    }
    return show(fmt::format(R"xml(
<object name="Сцена">
  <object name="Камера" tag="MainCamera" component="Camera" size="{}" background="#4E5B3A" position="{} {} -10"/>
</object>)xml",
                            cameraSize, centre.x, centre.y));
}

/// A figure standing still at one moment of a pose.
Object& Figure(Object& stage, Vec2 at, Pose pose, float seconds) {
    Object& figure = Instantiate(PlayerView::kTemplate, &stage);
    figure.SetPosition(Vec3(at, 0));
    auto* animator = figure.FindInChildren<Animator>();
    animator->SetEnabled(false);
    animator->SetInt("Ноги", pose.legs);
    animator->SetInt("Тело", pose.body);
    animator->Step(seconds);
    return figure;
}

TEST_P(Gallery, FiguresPoses) {
    Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 4.2f,
                          {7.6f, 1.3f});
    const Pose poses[] = {{0, 0}, {1, 1}, {0, 3}, {0, 4},  {0, 5},   {3, 6},
                          {0, 7}, {0, 8}, {4, 9}, {0, 10}, {20, 20}, {0, 2}};
    for (size_t index = 0; index < std::size(poses); ++index) {
        const float column = static_cast<float>(index % 6);
        const float row = static_cast<float>(index / 6);
        Figure(stage, {column * 3, 2.6f - row * 3}, poses[index], 0.3f);
    }
    Picture();
}

TEST_P(Gallery, FiguresWalk) {
    Object& stage = Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 1.5f,
                          {3.2f, 1.1f});
    for (int frame = 0; frame < 8; ++frame) Figure(stage, {frame * 0.9f, 0}, {1, 1}, frame * 0.42f / 8);
    Picture();
}

TEST_P(Gallery, FiguresEmotes) {
    Object& stage =
        Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 5, {8.4f, 1.5f});
    const Pose emotes[] = {{5, 11},  {6, 12},  {7, 13},  {8, 14},  {9, 15},  {10, 16}, {11, 17}, {12, 18}, {13, 19},
                           {14, 21}, {15, 22}, {16, 23}, {17, 24}, {18, 25}, {19, 26}, {21, 27}, {22, 28}, {23, 29}};
    for (size_t index = 0; index < std::size(emotes); ++index) {
        const float column = static_cast<float>(index % 9);
        const float row = static_cast<float>(index / 9);
        Figure(stage, {column * 2.1f, 3 - row * 3.4f}, emotes[index], 0.35f);
    }
    Picture();
}

TEST_P(Gallery, FiguresAtGameSize) {
    Object& stage =
        Stage([&] { RunFrames(2); }, [&](std::string_view markup) -> Object& { return Show(markup); }, 15, {0, 1});
    for (int index = 0; index < 5; ++index) Figure(stage, {index * 1.6f - 3, 0}, {1, 1}, index * 0.08f);
    Picture();
}

}  // namespace
}  // namespace cinder
