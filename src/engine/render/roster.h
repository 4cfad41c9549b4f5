#pragma once

#include <vector>

#include "engine/scene/service.h"

namespace cinder {

/// The enabled components of one class, in the order in which they were enabled.
template <class T>
class Roster {
public:
    static const std::vector<T*>& All() { return Service<Roster>()._members; }
    static void Add(T& member) { Service<Roster>()._members.push_back(&member); }
    static void Remove(T& member) { std::erase(Service<Roster>()._members, &member); }

private:
    std::vector<T*> _members;
};

}  // namespace cinder
