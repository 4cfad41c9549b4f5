/*
 * Draws small scenes and reads them back as pixels that a test can compare by eye. One table of
 * letters serves both ways: rows of text become a sprite's pixels, and the pixels of a capture
 * become rows of text. The fixture's camera maps units to pixels, so a sprite's world position is
 * also where a test looks for it in the shot.
 */
#include "tests/support/render/render_test.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/assets/pack/sprite_record.h"
#include "engine/render/install.h"
#include "engine/render/screen.h"

namespace cinder {
namespace {

struct Ink {
    char letter;
    Color32 color;
};

// '.' and '_' differ in alpha alone. `Sketch` takes exact matches, so {254, 0, 0, 255} comes out
// as '?' and not as 'R'.
constexpr std::array kInks{Ink{'R', {255, 0, 0, 255}},     Ink{'G', {0, 255, 0, 255}}, Ink{'B', {0, 0, 255, 255}},
                           Ink{'W', {255, 255, 255, 255}}, Ink{'.', {0, 0, 0, 255}},   Ink{'_', {0, 0, 0, 0}}};

}  // namespace

testing::Matcher<Color32> IsAbout(Color expected, int tolerance) {
    const auto channel = [&](const char* name, uint8_t Color32::* member) {
        // An int, so that the bounds can pass the ends of a byte without wrapping: with a
        // tolerance of 3, 128 takes 125 to 131 and 0 takes -3 to 3.
        const int value = expected.ToBytes().*member;
        return testing::Field(name, member,
                              testing::AllOf(testing::Ge(value - tolerance), testing::Le(value + tolerance)));
    };
    return testing::AllOf(channel("r", &Color32::r), channel("g", &Color32::g), channel("b", &Color32::b),
                          channel("a", &Color32::a));
}

Color32 Shot::At(int x, int y) const {
    // The bitmap's rows run from the top: at a height of 64, y = 0 reads row 63.
    const uint8_t* pixel = bitmap.At(x, bitmap.height - 1 - y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

std::string Shot::Sketch(int x, int y, int width, int height) const {
    std::string sketch;
    for (int row = y + height - 1; row >= y; --row) {
        for (int column = x; column < x + width; ++column) {
            const auto ink = std::ranges::find(kInks, At(column, row), &Ink::color);
            sketch += ink == kInks.end() ? '?' : ink->letter;
        }
        if (row > y) sketch += ' ';
    }
    return sketch;
}

RenderTest::RenderTest() {
    InstallRender(app);
    Screen::SetResolution(kSide, kSide, WindowMode::Windowed);
    Object& object = Object::Create("Camera");
    object.SetTag(std::string(Camera::kMainTag));
    // From the middle at (32, 32), a half height of 32 reaches 0 and 64.
    object.SetPosition(Vec3(kSide / 2.0f, kSide / 2.0f, -10));
    camera = object.Add<Camera>();
    camera->SetSize(kSide / 2.0f);
}

// Needs at least one row, none shorter than the first, and only letters of `kInks`, as the
// lookup's result is used unchecked. The last row becomes y = 0: in "RG B." the B is the lower
// left pixel.
Asset<Sprite> RenderTest::Art(std::string_view rows, SpriteLayout layout) {
    std::istringstream text{std::string(rows)};
    const std::vector<std::string> lines(std::istream_iterator<std::string>(text), {});
    const auto texture = Texture::Paint("Art", std::ssize(lines.front()), std::ssize(lines), [&](int x, int y) {
        return std::ranges::find(kInks, lines.rbegin()[y][x], &Ink::letter)->color;
    });
    return Sprite::Create(texture, layout);
}

void RenderTest::AddPicture(std::vector<Entry>& entries, const std::string& key, Vec2i size, Color32 color, int pivot,
                            float pixelsPerUnit) {
    PageRecord page{Bitmap(size.x, size.y)};
    for (int pixel = 0; pixel < size.x * size.y; ++pixel) {
        // Copies the four channels as adjacent bytes, beginning at `r`.
        std::copy_n(&color.r, Bitmap::kChannels, &page.bitmap.rgba[static_cast<size_t>(pixel) * Bitmap::kChannels]);
    }
    const SpriteRecord sprite{.page = key,
                              .width = size.x,
                              .height = size.y,
                              .pivot = Vec2(static_cast<float>(pivot)),
                              .pixelsPerUnit = pixelsPerUnit,
                              .opaqueOrClear = color.a == 0 || color.a == UINT8_MAX};
    // Both entries share the key and differ by kind.
    entries.push_back({EntryKind::Page, key, "", page.Encode()});
    entries.push_back({EntryKind::Sprite, key, "", sprite.Encode()});
}

SpriteRenderer& RenderTest::Show(Asset<Sprite> sprite, Vec3 position, Object* parent) {
    Object& object = Object::Create("Sprite", parent);
    object.SetPosition(position);
    return object.Add<SpriteRenderer>(std::move(sprite));
}

SpriteRenderer& RenderTest::Square(Color color, Vec3 position, float side, Object* parent) {
    // Fits the whole texture into `side` units: 4 pixels across a side of 8 would be 0.5 pixels
    // per unit.
    const SpriteLayout layout{.pivot = Vec2(0), .pixelsPerUnit = Texture::White()->Width() / side};
    SpriteRenderer& square = Show(Sprite::Create(Texture::White(), layout), position, parent);
    square.SetColor(color);
    return square;
}

}  // namespace cinder
