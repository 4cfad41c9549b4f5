#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace cinder {

class Button;
class Label;
class UiRect;

/// Reaches the parts of a window or row that code fills from outside. Every `<window>` has one.
///
/// A key is the part's path, which may begin at any depth: "Title", "Detail/Viewport/Content/Text". A key without a
/// part, or a part without the component, throws `MissingPart`.
class JournalWindowControls final : public Component {
public:
    UiRect& Rect(std::string_view key);
    template <class T>
    T& Part(std::string_view key) {
        return PartObject(key).Require<T>();
    }
    Object& PartObject(std::string_view key);

    /// Gives a label the text of a key, which then follows the language.
    Label& Caption(std::string_view key, std::string_view localizationKey);
    /// Adds to what a button does, for as long as this window lives, and may give its "Label" a caption.
    Button& Bind(std::string_view key, std::function<void()> action, std::string_view localizationKey = {});

    /// An active copy of the part "RowTemplate", as the last child of `content`.
    JournalWindowControls& AddRow(Object& content);
    /// Takes all children but a "RowTemplate" out of `content` at once, and destroys them.
    static void ClearRows(Object& content);

private:
    std::map<std::string, Ref<Object>, std::less<>> _byKey;
};

}  // namespace cinder
