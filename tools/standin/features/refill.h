#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace cinder::standin {

/// Fills a list of a message that is sent again and again. Each `Put` copies over an element that the list already
/// has, so that neither it nor its texts need new memory; `End` drops what was not put again this time.
template <class T>
class Refill {
public:
    explicit Refill(std::vector<T>& list) : _list(list) {}
    explicit Refill(std::optional<std::vector<T>>& list) : _list(list ? *list : list.emplace()) {}

    void Put(const T& value) {
        if (_count < _list.size()) {
            _list[_count] = value;
        } else {
            _list.push_back(value);
        }
        ++_count;
    }

    /// Whether anything was put.
    bool End() {
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(_count), _list.end());
        return _count > 0;
    }

private:
    std::vector<T>& _list;
    size_t _count = 0;
};

}  // namespace cinder::standin
