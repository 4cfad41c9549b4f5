#include "base/json.h"

#include <fmt/format.h>

namespace cinder::json_detail {

std::string Reader::Error() const {
    const std::string_view path = std::string_view(_path).substr(_path.starts_with('.') ? 1 : 0);
    return fmt::format("{}{}expected {}", path, path.empty() ? "" : ": ", _expectation);
}

bool Reader::ExpectObject(const Json& json) {
    const bool isEmptyArray = json.IsArray() && json.Items().empty();  // How the web API writes an empty table.
    return json.IsObject() || isEmptyArray || Expected("an object");
}

bool Reader::Expected(std::string_view expectation) {
    _expectation = expectation;
    return false;
}

bool Reader::FailedIn(std::string_view member) {
    _path = fmt::format(".{}{}", member, _path);
    return false;
}

bool Reader::FailedAt(size_t index) {
    _path = fmt::format("[{}]{}", index, _path);
    return false;
}

}  // namespace cinder::json_detail
