#pragma once

#include <utility>
#include <vector>

namespace cinder {

/// A binary heap of cells by priority. Which of two equal priorities comes first decides the shape of a path, and the
/// standard library's heap leaves that open.
template <class Key>
class MinHeap {
public:
    bool IsEmpty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

    void Push(Key key, float priority) {
        _entries.push_back({key, priority});
        for (size_t at = _entries.size() - 1; at > 0 && IsBefore(at, (at - 1) / 2); at = (at - 1) / 2) {
            std::swap(_entries[at], _entries[(at - 1) / 2]);
        }
    }

    /// The heap must not be empty.
    Key Pop() {
        const Key first = _entries.front().key;
        _entries.front() = _entries.back();
        _entries.pop_back();
        for (size_t at = 0;;) {
            size_t least = at;
            for (const size_t child : {2 * at + 1, 2 * at + 2}) {
                if (child < _entries.size() && IsBefore(child, least)) least = child;
            }
            if (least == at) return first;
            std::swap(_entries[at], _entries[least]);
            at = least;
        }
    }

private:
    struct Entry {
        Key key;
        float priority;
    };

    bool IsBefore(size_t a, size_t b) const { return _entries[a].priority < _entries[b].priority; }

    std::vector<Entry> _entries;
};

}  // namespace cinder
