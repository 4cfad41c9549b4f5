#pragma once

namespace cinder {

/// Links and uses the least program that draws the engine's vertices: the texture `picture` times the vertex colour.
/// A raw draw call made with it is what the engine's own drawing is measured against.
void UsePlainestProgram();

}  // namespace cinder
