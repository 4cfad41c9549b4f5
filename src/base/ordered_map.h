/*
 * Keeps the entries in a linked list, which gives the walking order, and beside it a sorted index
 * from each key to its list node, which gives logarithmic lookups. Both must hold the same keys,
 * so insertion and removal change the two together. New entries go through `try_emplace`, while
 * `Find`, `at` and the keyed `erase` build on `find`.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace cinder {

/// A map that is walked in the order in which its keys were first inserted. It has the standard maps' interface;
/// references and iterators stay valid until their own entry is erased. `Less` only decides which keys are the same.
template <class Key, class Value, class Less = std::less<>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = std::list<value_type>::iterator;
    using const_iterator = std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) { InsertAll(entries); }
    // The index holds iterators into its own list, so copying the two members as they are would
    // leave it pointing into `other`. Inserting afresh makes new nodes and an index for them.
    OrderedMap(const OrderedMap& other) { InsertAll(other); }
    // Moving a list keeps its nodes where they are, so the iterators in the moved index still fit.
    OrderedMap(OrderedMap&&) noexcept = default;
    // The copy is complete before anything here changes, so a copy that throws leaves this map as
    // it was, and self-assignment works.
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    ~OrderedMap() = default;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    template <class K = Key>
    iterator find(const K& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : found->second;
    }

    template <class K = Key>
    const_iterator find(const K& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : const_iterator(found->second);
    }

    template <class K = Key>
    bool contains(const K& key) const {
        return _index.contains(key);
    }

    /// The value under `key`, or null.
    template <class K = Key>
    Value* Find(const K& key) {
        const auto entry = find(key);
        return entry == end() ? nullptr : &entry->second;
    }

    template <class K = Key>
    const Value* Find(const K& key) const {
        const auto entry = find(key);
        return entry == end() ? nullptr : &entry->second;
    }

    template <class K = Key>
    Value& at(const K& key) {
        return Require(Find(key));
    }

    template <class K = Key>
    const Value& at(const K& key) const {
        return Require(Find(key));
    }

    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... arguments) {
        // When the key is present the arguments are not touched, so a value passed as an rvalue is
        // not moved from.
        if (const auto existing = find(key); existing != end()) {
            return {existing, false};
        }
        // The node comes before the index entry, which stores its iterator. Without arguments, as
        // from `operator[]`, the value is value-initialized, so a new number starts at 0.
        const auto entry = _entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                            std::forward_as_tuple(std::forward<Args>(arguments)...));
        _index.emplace(key, entry);
        return {entry, true};
    }

    /// A key that is there already keeps its place.
    std::pair<iterator, bool> insert_or_assign(const Key& key, Value value) {
        if (const auto existing = find(key); existing != end()) {
            existing->second = std::move(value);
            return {existing, false};
        }
        return try_emplace(key, std::move(value));
    }

    iterator erase(const_iterator entry) {
        // The index goes first, because `entry->first` lives in the list node and would dangle
        // once that is erased. `entry` must not be `end()`.
        _index.erase(entry->first);
        return _entries.erase(entry);
    }

    size_t erase(const Key& key) {
        const auto entry = find(key);
        if (entry == end()) {
            return 0;
        }
        erase(entry);
        return 1;
    }

    void clear() {
        _index.clear();
        _entries.clear();
    }

    /// Equal maps also have the same order.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    // Of a repeated key the first value stays: {a: 1, a: 2} becomes {a: 1}.
    void InsertAll(const auto& entries) {
        for (const auto& [key, value] : entries) {
            try_emplace(key, value);
        }
    }

    static auto& Require(auto* value) {
        if (value == nullptr) {
            throw std::out_of_range("The map has no such key");
        }
        return *value;
    }

    std::list<value_type> _entries;
    std::map<Key, iterator, Less> _index;
};

}  // namespace cinder
