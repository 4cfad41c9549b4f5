/*
 * Turns JSON text into `Json` values and back. For reading, nlohmann's parser sends events to
 * `Builder`, which keeps a stack of unfinished containers; a finished value goes through `Add`
 * into the innermost one, or becomes the root when the stack is empty. An event that returns false
 * stops the parse. For writing, `Json::Writer` walks the value recursively and appends to one
 * string.
 */
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/json_value.h"
#include "base/text.h"

namespace cinder {
namespace {

/// Builds a `Json` from the parser's events.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Result<Json> Build(std::string_view text) && {
        if (!nlohmann::json::sax_parse(text, this)) {
            return Fail(std::move(_error));
        }
        return std::move(_root);
    }

    bool null() override { return Add(nullptr); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(int64_t number) override { return Add(number); }
    // The parser reports integers without a minus sign here. `Json` holds those that fit as
    // `int64_t`, so a parsed 5 equals `Json(5)`.
    bool number_unsigned(uint64_t number) override { return Add(number); }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool string(std::string& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_array(size_t) override { return Open(); }
    // The items move into a new `Json` before `Close` pops the container that held them.
    bool end_array() override { return Close(std::move(_open.back().items)); }
    bool start_object(size_t) override { return Open(); }
    bool end_object() override { return Close(std::move(_open.back().members)); }

    bool key(std::string& name) override {
        Container& object = _open.back();
        // The index copies the name, so it can still be moved into the member below. A repeated
        // name keeps its first position and takes the later value: {"a":1,"b":2,"a":3} gives a =
        // 3, then b = 2.
        const auto [place, isNew] = object.places.try_emplace(name, object.members.size());
        if (isNew) {
            // The null placeholder makes `members` non-empty, which is how `Add` tells an object
            // from an array.
            object.members.push_back({std::move(name), Json()});
        }
        object.current = place->second;
        return true;
    }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        // Keeps the place and the reason. The quoted input after them may hold a secret, and errors are logged.
        std::string_view message = error.what();
        message.remove_prefix(message.find("] ") + 2);
        _error = message.substr(0, message.find("; last read"));
        return false;
    }

private:
    struct Container {
        Json::Array items;
        Json::Object members;
        std::unordered_map<std::string, size_t> places;
        // Index of the member that awaits its value. Each container has its own, so the keys of a
        // nested object leave it alone.
        size_t current = 0;
    };

    bool Open() {
        // The 64th nested container still opens; the 65th ends the parse.
        if (std::ssize(_open) == Json::kMaxDepth) {
            _error = fmt::format("nested deeper than {} levels", Json::kMaxDepth);
            return false;
        }
        _open.emplace_back();
        return true;
    }

    bool Close(Json container) {
        _open.pop_back();
        return Add(std::move(container));
    }

    bool Add(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
        } else if (Container& parent = _open.back(); parent.members.empty()) {
            parent.items.push_back(std::move(value));
        } else {
            parent.members[parent.current].value = std::move(value);
        }
        return true;
    }

    std::vector<Container> _open;
    Json _root;
    std::string _error;
};

}  // namespace

class Json::Writer {
public:
    explicit Writer(JsonLayout layout) : _isIndented(layout == JsonLayout::Indented) {}

    std::string ToString(const Json& json) && {
        Write(json);
        return std::move(_text);
    }

private:
    void Write(const Json& json) {
        std::visit([this](const auto& held) { Write(held); }, json._value);
    }

    void Write(std::monostate) { _text += "null"; }
    void Write(std::integral auto value) { _text += fmt::to_string(value); }
    void Write(const Array& items) { WriteList('[', items, ']'); }
    void Write(const Object& members) { WriteList('{', members, '}'); }

    void Write(double number) {
        const std::string digits = std::isfinite(number) ? fmt::to_string(number) : "null";
        // Digits such as 12 get ".0", so that reading them back gives a double and not an integer.
        // "null" and "1e+20" hold other characters and stay as they are.
        const bool looksWhole = digits.find_first_not_of("-0123456789") == std::string::npos;
        _text.append(digits).append(looksWhole ? ".0" : "");
    }

    void Write(const std::string& text) {
        // With `replace`, bytes that are not valid UTF-8 become U+FFFD, where the default handler
        // would throw.
        _text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    void Write(const Member& member) {
        Write(member.name);
        _text += _isIndented ? ": " : ":";
        Write(member.value);
    }

    void WriteList(char open, const auto& entries, char close) {
        _text += open;
        ++_depth;
        for (const auto& entry : entries) {
            _text += &entry == entries.data() ? "" : ",";
            BreakLine();
            Write(entry);
        }
        --_depth;
        // An empty list stays "[]" or "{}" even when indented. `_depth` has already dropped, so
        // the closing bracket lines up with the line that opened the list.
        if (!entries.empty()) {
            BreakLine();
        }
        _text += close;
    }

    void BreakLine() {
        if (_isIndented) {
            _text += '\n' + Repeat("    ", _depth);
        }
    }

    bool _isIndented;
    int _depth = 0;
    std::string _text;
};

Result<Json> Json::Parse(std::string_view text) {
    return Builder().Build(text);
}

std::string Json::ToString(JsonLayout layout) const {
    return Writer(layout).ToString(*this);
}

}  // namespace cinder
