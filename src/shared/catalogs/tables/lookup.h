#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ranges>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text.h"

namespace cinder {

/// The first record that passes a test, or null. A walk is the fastest look-up in a table of a few dozen rows.
template <std::ranges::range Records>
const std::ranges::range_value_t<Records>* FindRecordIf(const Records& records, auto test) {
    const auto found = std::ranges::find_if(records, test);
    return found == std::ranges::end(records) ? nullptr : &*found;
}

/// The first record whose field equals the key, or null.
auto* FindRecord(const auto& records, auto field, const auto& key) {
    return FindRecordIf(records, [&](const auto& record) { return std::invoke(field, record) == key; });
}

/// The first record whose text field equals the key, whatever its case and the spaces around it, or null.
auto* FindRecordLoosely(const auto& records, auto field, std::string_view key) {
    const auto trimmed = TrimView(key);
    return FindRecordIf(records,
                        [&](const auto& record) { return EqualsIgnoreCase(std::invoke(field, record), trimmed); });
}

/// The last of some steps, sorted by threshold, that a value reaches; the first step when it reaches none.
template <class Step>
const Step& HighestReached(std::span<const Step> steps, int32_t Step::* threshold, int64_t value) {
    const auto above = std::ranges::upper_bound(steps, value, {}, threshold);
    return above == steps.begin() ? *above : *(above - 1);
}

/// Records in a fixed order that are also found by id in constant time, for tables that are long or often asked.
template <class Record, int32_t Record::* Id>
class IndexedRecords {
public:
    explicit IndexedRecords(std::vector<Record> records) : _records(std::move(records)) {
        for (size_t place = 0; place < _records.size(); ++place) _places[_records[place].*Id] = place;
    }

    std::span<const Record> All() const { return _records; }

    const Record* Find(int32_t id) const {
        const auto found = _places.find(id);
        return found == _places.end() ? nullptr : &_records[found->second];
    }

private:
    std::vector<Record> _records;
    std::unordered_map<int32_t, size_t> _places;
};

}  // namespace cinder
