/*
 * Converts a value, held as text or as a few numbers, to the type a caller asks for, and throws an
 * AssetError that quotes the value when its shape does not fit.
 */
#include "platform/value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

[[noreturn]] void refuse(const Value& value, std::string_view wanted) {
    throw AssetError(fmt::format("expected {}, not '{}'", wanted, value.asText()));
}

}  // namespace

// Only the first number counts, so 0,1 is false, while the text 0.0 is true.
bool Value::asBool() const {
    return isText() ? !text.empty() && text != "false" && text != "0" : numbers[0] != 0;
}

float Value::asFloat() const {
    if (count == 1) return numbers[0];
    // The items of a list arrive as texts.
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check catches 12px, which from_chars reads as 12; isfinite catches inf and nan,
    // which it accepts.
    if (!isText() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number))
        refuse(*this, "a number");
    return number;
}

int Value::asInt() const {
    // Clamped first so that the result fits an int; halves go away from zero, so -2.5 becomes -3.
    return static_cast<int>(std::lround(std::clamp(asFloat(), -1e9f, 1e9f)));
}

Vec2 Value::asVec2() const {
    if (count != 1 && count != 2) refuse(*this, "x,y");
    // A lone 5 gives 5,5.
    return {numbers[0], numbers[count - 1]};
}

Vec3 Value::asVec3() const {
    if (count == 1) return kOne * numbers[0];
    if (count != 2 && count != 3) refuse(*this, "x,y,z");
    return {numbers[0], numbers[1], count == 3 ? numbers[2] : 0};
}

Color Value::asColor() const {
    if (count < 3) refuse(*this, "a colour");
    return {numbers[0], numbers[1], numbers[2], count == 4 ? numbers[3] : 1};
}

std::string Value::asText() const {
    return isText() ? text : fmt::format("{}", fmt::join(numbers.begin(), numbers.begin() + count, ","));
}

std::vector<std::string> Value::asList() const {
    const std::string whole = asText();
    std::vector<std::string> items;
    for (std::size_t start = 0; start < whole.size();) {
        // Without another comma the item runs to the end of the text; a,,b yields just a and b.
        const std::size_t end = std::min(whole.find(',', start), whole.size());
        if (end > start) items.push_back(whole.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

}  // namespace engine
