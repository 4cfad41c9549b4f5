#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace cinder {

class CloneMap;
class Json;
struct FieldContext;
template <class T>
struct FieldCodec;

/// The rows of a list: copies of an inactive pattern, placed beside it and named "Row0", "Row1" and so on.
///
/// As a described field it is the path of that pattern: `rows="RowTemplate"`.
class RowList {
public:
    RowList() = default;
    explicit RowList(Object& pattern) : _pattern(pattern) {}

    /// Replaces the rows by fresh ones, and calls `fill(row, item)` for each.
    template <class Items, class Fill>
    void Show(Items&& items, Fill&& fill) {
        Clear();
        for (auto&& item : items) fill(Add(), item);
    }

    Object& Add();
    void Clear() { Resize(0); }
    /// Keeps the rows that there are, with whatever was subscribed to them: for a list that changes many times a
    /// second.
    void Resize(int count);

    int Count() const { return static_cast<int>(_rows.size()); }
    Object& operator[](int index) const { return *_rows.at(index); }

    /// Takes an object out of its list at once, so that layout no longer counts it, and destroys it.
    static void Discard(Object& row);

private:
    friend struct FieldCodec<RowList>;

    Ref<Object> _pattern;
    std::vector<Ref<Object>> _rows;
};

template <>
struct FieldCodec<RowList> {
    static void Read(const Json& data, RowList& list, const FieldContext& context);
    static void Remap(RowList& list, const CloneMap& map);
};

}  // namespace cinder
