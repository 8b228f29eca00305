/*
 * Runs the functions that an expression can call. callFunction finds the name in one table and
 * checks the argument count against its entry; the functions rely on that check when they index
 * their arguments. Work done number by number goes through combine, which rejects text and results
 * that are not finite, and randomness is drawn from the Environment.
 */
#include <algorithm>

#include "platform/assets/expression.h"

namespace engine {
namespace {

using Arguments = std::span<const Value>;

struct Function {
    std::string_view name;
    std::size_t fewest, most;
    Value (*call)(Arguments, Environment&);
};

constexpr std::size_t kAny = 999;

// combine needs a pair, so the argument is passed twice and the second is ignored. Its finite
// check makes sqrt of a negative number throw.
template <auto operation>
Value onEach(Arguments in, Environment&) {
    return combine(in[0], in[0], [](float a, float) { return operation(a); });
}

template <auto operation>
Value onPairs(Arguments in, Environment&) {
    return combine(in[0], in[1], operation);
}

Value shaded(const Value& value, float factor) {
    const Color color = value.asColor();
    const auto channel = [factor](float level) { return std::clamp(level * factor, 0.0f, 1.0f); };
    return {{channel(color.r), channel(color.g), channel(color.b), color.a}, 4};
}

// draw runs once for each number, so a vector gets separate draws. One argument means a range from
// 0 to it.
Value between(Arguments in, Environment& environment) {
    const auto draw = [&](float low, float high) { return low + (high - low) * environment.random(); };
    return combine(in.size() == 2 ? in[0] : Value::of(0.0f), in.back(), draw);
}

Value pick(Arguments in, Environment& environment) {
    // With 3 choices, 0.7 * 3 is 2.1 and picks index 2. The remainder keeps the index in range
    // even if random() gave 1.
    return in[static_cast<std::size_t>(environment.random() * static_cast<float>(in.size())) % in.size()];
}

Value nth(Arguments in, Environment&) {
    const int choices = static_cast<int>(in.size()) - 1;
    // Wraps in both directions: with 3 choices, 4 gives index 1, and -1 gives -1 + 3 = 2, the
    // last. Adding choices is needed because % keeps a negative sign.
    return in[1 + (in[0].asInt() % choices + choices) % choices];
}

Value mix(Arguments in, Environment&) {
    return combine(in[0], in[1], [share = in[2].asFloat()](float a, float b) { return a + (b - a) * share; });
}

Value jitter(Arguments in, Environment& environment) {
    return shaded(in[0], 1 + (environment.random() * 2 - 1) * in[1].asFloat());
}

Value withAlpha(Arguments in, Environment&) {
    Value color = shaded(in[0], 1);
    color.numbers[3] = in[1].asFloat();
    return color;
}

// Arguments arrive evaluated, so an error or a random draw in the branch that 'if' does not return
// still takes effect. acos clamps because rounding can push a cosine just past 1, which would give
// NaN.
constexpr Function kFunctions[] = {
    {"rnd", 1, 2, between},
    {"pick", 1, kAny, pick},
    {"nth", 2, kAny, nth},
    {"if", 3, 3, [](Arguments in, Environment&) { return in[0].asBool() ? in[1] : in[2]; }},
    {"mix", 3, 3, mix},
    {"shade", 2, 2, [](Arguments in, Environment&) { return shaded(in[0], in[1].asFloat()); }},
    {"jitter", 2, 2, jitter},
    {"alpha", 2, 2, withAlpha},
    {"sin", 1, 1, onEach<[](float degrees) { return std::sin(degrees * kDegToRad); }>},
    {"cos", 1, 1, onEach<[](float degrees) { return std::cos(degrees * kDegToRad); }>},
    {"acos", 1, 1, onEach<[](float a) { return std::acos(std::clamp(a, -1.0f, 1.0f)) * kRadToDeg; }>},
    {"atan2", 2, 2, onPairs<[](float a, float b) { return std::atan2(a, b) * kRadToDeg; }>},
    {"abs", 1, 1, onEach<[](float a) { return std::fabs(a); }>},
    {"floor", 1, 1, onEach<[](float a) { return std::floor(a); }>},
    {"sqrt", 1, 1, onEach<[](float a) { return std::sqrt(a); }>},
    {"min", 2, 2, onPairs<[](float a, float b) { return std::min(a, b); }>},
    {"max", 2, 2, onPairs<[](float a, float b) { return std::max(a, b); }>},
};

}  // namespace

Value callFunction(std::string_view name, std::span<const Value> arguments, Environment& environment) {
    const auto function = std::ranges::find(kFunctions, name, &Function::name);
    if (function == std::end(kFunctions)) throw AssetError("unknown function '" + std::string(name) + "'");
    if (arguments.size() < function->fewest || arguments.size() > function->most)
        throw AssetError("wrong number of arguments for '" + std::string(name) + "'");
    return function->call(arguments, environment);
}

}  // namespace engine
