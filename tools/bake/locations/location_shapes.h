#pragma once

#include <cstddef>
#include <functional>

#include "base/math.h"
#include "tools/bake/recipe/statement.h"

namespace cinder::bake {

/// A point of a statement, moved as the `use` that it came through asks.
Vec2 PointAt(const Statement& statement, size_t first);

/// How far inside the shape named by word `first` of a statement, and given by the words after it, a point lies;
/// negative outside.
std::function<float(Vec2)> ShapeOf(const Statement& statement, size_t first);

}  // namespace cinder::bake
