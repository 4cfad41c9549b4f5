/*
 * Grows a list by cloning its pattern and shrinks it from the end, so the remaining rows keep
 * their numbers.
 */
#include "client/shell/kit/row_list.h"

#include "engine/scene/types/field_codec.h"

namespace cinder {

Object& RowList::Add() {
    Object& row = _pattern->Clone(_pattern->Parent());
    // The count is read before the row is added, so the first is "Row0".
    row.SetName(fmt::format("Row{}", _rows.size()));
    _rows.emplace_back(row);
    row.SetActive(true);
    return row;
}

void RowList::Resize(int count) {
    while (Count() < count) Add();
    // A negative count is taken as zero, which ends the loop at an empty list.
    while (Count() > std::max(count, 0)) {
        // A row that was destroyed elsewhere is null here and is merely dropped.
        if (_rows.back()) Discard(*_rows.back());
        _rows.pop_back();
    }
}

void RowList::Discard(Object& row) {
    row.SetActive(false);
    row.SetParent(nullptr, Keep::LocalPlacement);
    row.Destroy();
}

void FieldCodec<RowList>::Read(const Json& data, RowList& list, const FieldContext& context) {
    ReadField(data, list._pattern, context);
}

void FieldCodec<RowList>::Remap(RowList& list, const CloneMap& map) {
    RemapField(list._pattern, map);
    RemapField(list._rows, map);
}

}  // namespace cinder
