/*
 * Evaluates arithmetic by recursive descent over a string view. `Sum` calls `Product`, which calls
 * `Factor`, so `*` and `/` bind tighter than `+` and `-`, and each takes what it reads off the
 * front of the shared `_rest`. An error does not stop the reading; `Evaluate` drops the NaN at the
 * end.
 */
#include "tools/bake/recipe/expression.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cinder::bake {
namespace {

/// A recursive-descent reader. A syntax error gives NaN, which spreads to the result.
class Evaluator {
public:
    explicit Evaluator(std::string_view text) : _rest(text) {}

    float Whole() {
        const float value = Sum();
        // Text left over spoils the result: "4px" reads 4 and stops at the p.
        return _rest.empty() ? value : kInvalid;
    }

private:
    static constexpr float kInvalid = std::numeric_limits<float>::quiet_NaN();

    bool Accept(char sign) {
        const bool next = _rest.starts_with(sign);
        if (next) _rest.remove_prefix(1);
        return next;
    }

    float Sum() {
        // Working from left to right makes "9-3-2" come to 4, not 8.
        for (float value = Product();;) {
            if (Accept('+')) {
                value += Product();
            } else if (Accept('-')) {
                value -= Product();
            } else {
                return value;
            }
        }
    }

    float Product() {
        for (float value = Factor();;) {
            if (Accept('*')) {
                value *= Factor();
            } else if (Accept('/')) {
                value /= Factor();
            } else {
                return value;
            }
        }
    }

    float Factor() {
        if (Accept('-')) return -Factor();
        if (Accept('(')) {
            const float value = Sum();
            return Accept(')') ? value : kInvalid;
        }
        // `from_chars` leaves this NaN in place when it finds no number. The fixed format reads no
        // exponent, so "1e3" gives 1 and leaves "e3" for `Whole` to refuse.
        float value = kInvalid;
        const char* end = std::from_chars(_rest.begin(), _rest.end(), value, std::chars_format::fixed).ptr;
        _rest = {end, _rest.end()};
        return value;
    }

    std::string_view _rest;
};

}  // namespace

std::optional<float> Evaluate(std::string_view expression) {
    const float value = Evaluator(expression).Whole();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace cinder::bake
