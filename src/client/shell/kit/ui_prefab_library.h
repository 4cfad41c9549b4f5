#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace cinder {

/// Finds the templates of windows, and controls that exist already, by key.
///
/// Most templates are simply the resource "UI/Native/<key>". A library on a canvas lists objects of that canvas, which
/// enter themselves with `libraryTemplate="key"` or `libraryControl="key"`.
class UiPrefabLibrary final : public Component {
public:
    static void Describe(TypeBuilder<UiPrefabLibrary>& type);

    /// A new copy of the template. The library enabled last answers first, then that of "CanvasOnline", then the
    /// resources. Throws `MissingPart`.
    static Object& Create(std::string_view key, Object* parent = nullptr);
    /// The same, giving a component of its root.
    template <class T>
    static T& Create(std::string_view key, Object* parent = nullptr) {
        T* component = Create(key, parent).Get<T>();
        if (!component) throw MissingPart(fmt::format("UI prefab {} is missing {}", key, TypeOf<T>().name));
        return *component;
    }

    /// The control itself, not a copy; the library around `owner` answers first. Null if it has been destroyed.
    /// Throws `MissingPart` for a key that no library lists.
    static Object* Control(std::string_view key, const Object& owner);
    /// Whether the object is a library's template, or lies in one.
    static bool IsTemplate(const Object& candidate);
    /// Where what is carried over every window of the canvas around `inside` goes, as a dragged item: the canvas's
    /// layer "Front", else its root. Null outside a canvas.
    static Object* FrontOf(const Object& inside);
    /// Moves `carried` last into `FrontOf(carried)`, where it keeps its place and size on the screen: a rectangle
    /// that was stretched over its slot no longer stretches over the whole layer. False outside a canvas.
    static bool CarryToFront(Object& carried);

    const Object* Find(std::string_view key) const;
    /// Both throw `std::invalid_argument` for a key that is taken.
    void AddTemplate(std::string key, Object& original) { Add(_windows, std::move(key), original); }
    void AddControl(std::string key, Object& control) { Add(_controls, std::move(key), control); }

private:
    struct Entry {
        static void Fields(auto& field, auto& self) {
            field("key", self.key);
            field("template", self.object);
        }

        std::string key;
        Ref<Object> object;
    };

    static void Add(std::vector<Entry>& entries, std::string key, Object& object);
    static const Entry* FindEntry(const std::vector<Entry>& entries, std::string_view key);

    void OnEnable() override;
    void OnDisable() override;

    std::vector<Entry> _windows;
    std::vector<Entry> _controls;
};

}  // namespace cinder
