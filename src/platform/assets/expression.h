#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/value.h"

namespace engine {

/// What an expression can ask of the place it stands in.
class Environment {
public:
    virtual Value variable(std::string_view name) = 0;
    /// From 0 up to 1.
    virtual float random() = 0;

protected:
    ~Environment() = default;
};

Value evaluate(std::string_view source, Environment& environment);
Value callFunction(std::string_view name, std::span<const Value> arguments, Environment& environment);

/// Applies `operation` number by number; a single number meets each of the other's.
template <class Operation>
Value combine(const Value& a, const Value& b, Operation operation) {
    if (a.isText() || b.isText()) throw AssetError("'" + (a.isText() ? a : b).text + "' is not a number");
    if (a.count != b.count && a.count != 1 && b.count != 1) throw AssetError("the vectors differ in length");
    Value result{.count = a.count > b.count ? a.count : b.count};
    for (int i = 0; i < result.count; ++i) {
        result.numbers[i] = operation(a.numbers[a.count == 1 ? 0 : i], b.numbers[b.count == 1 ? 0 : i]);
        if (!std::isfinite(result.numbers[i])) throw AssetError("the result is not a finite number");
    }
    return result;
}

}  // namespace engine
