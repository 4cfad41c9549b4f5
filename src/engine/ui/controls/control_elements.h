#pragma once

namespace cinder {

/// Adds `<button>`, `<toggle>`, `<slider>`, `<scroll>`, `<dropdown>` and `<input>` to templates; see docs/templates.md.
void RegisterControlElements();

}  // namespace cinder
