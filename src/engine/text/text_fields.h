/*
 * Registers the text fields of a component once for all component types that have the same
 * accessors. DescribeText turns each member of TextStyle and TextEffects into a field of its own,
 * although the component only hands over whole records. Reading a field picks the member out of
 * the current record, and writing one goes through the component's own setter.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/assets/asset_field.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/font.h"
#include "engine/text/text_style.h"

namespace cinder {

/// Describes the fields that every component with `Text`, `Style` and `Effects` accessors shares.
template <class T>
void DescribeText(TypeBuilder<T>& type) {
    const auto membersOf = [&type](auto get, auto set) {
        return [&type, get, set]<class Record, class Value>(std::string name, Value Record::* member) {
            // The accessors and the member pointer are captured by value because the field's
            // functions may run after DescribeText has returned.
            type.Field(
                std::move(name), [=](const T& self) { return (self.*get)().*member; },
                [=](T& self, Value value) {
                    // Starts from the current record, so that writing one field leaves the others
                    // as they are.
                    Record record = (self.*get)();
                    record.*member = std::move(value);
                    (self.*set)(record);
                });
        };
    };

    type.Field("text", &T::Text, &T::SetText);

    const auto style = membersOf(&T::Style, &T::SetStyle);
    style("font", &TextStyle::font);
    style("fontSize", &TextStyle::size);
    style("fontStyle", &TextStyle::fontStyle);
    style("align", &TextStyle::alignment);
    style("lineSpacing", &TextStyle::lineSpacing);
    style("richText", &TextStyle::richText);
    style("upperCase", &TextStyle::upperCase);
    style("wrap", &TextStyle::wrap);
    style("overflow", &TextStyle::overflow);
    style("bestFit", &TextStyle::bestFit);
    style("minFontSize", &TextStyle::minSize);
    style("maxFontSize", &TextStyle::maxSize);

    const auto effect = membersOf(&T::Effects, &T::SetEffects);
    effect("outline", &TextEffects::outlineWidth);
    effect("outlineColor", &TextEffects::outlineColor);
    effect("shadow", &TextEffects::shadowOffset);
    effect("shadowColor", &TextEffects::shadowColor);
}

}  // namespace cinder
