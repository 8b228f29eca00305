/*
 * Turns the source text of a value into a Value, calculating while it reads and building no tree.
 * evaluate sends plain words and paths through interpolate, which fills in variables, and gives
 * the rest to a Parser. The parser's methods call one another from the loosest binding to the
 * tightest, from list down to operand. Each removes what it has read from the front of the shared
 * rest_, so both sides of an operator have to be read even when one settles the result. Bad input
 * ends in an AssetError.
 */
#include "platform/assets/expression.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

// Limits how many operands may be open inside one another; signs, brackets and calls each open
// one. Without it, a long run of '(' could exhaust the stack.
constexpr int kMaxBrackets = 32;

bool isNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::size_t nameLength(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size() && isNamePart(text[length])) ++length;
    return length;
}

/// Fills in $name and ${expression}, and reads \n, \" and \$.
std::string interpolate(std::string_view text, Environment& environment) {
    std::string result;
    while (!text.empty()) {
        std::size_t taken = 1;
        if (text.starts_with("${") && text.find('}') != text.npos) {
            taken = text.find('}') + 1;
            const std::string_view inside = text.substr(2, taken - 3);
            // A bare name in braces means the variable; evaluate would take a name such as arm for
            // a plain word and return it unchanged.
            const bool isName = nameLength(inside) == inside.size();
            result += (isName ? environment.variable(inside) : evaluate(inside, environment)).asText();
        } else if (text[0] == '$' && nameLength(text.substr(1)) > 0) {
            taken += nameLength(text.substr(1));
            result += environment.variable(text.substr(1, taken - 1)).asText();
        } else if (text[0] == '\\' && text.size() > 1) {
            taken = 2;
            result += text[1] == 'n' ? '\n' : text[1];
        } else {
            result += text[0];
        }
        text.remove_prefix(taken);
    }
    return result;
}

Value colorOf(std::string_view digits) {
    unsigned bits = 0;
    const int length = static_cast<int>(digits.size());
    const bool allHex = std::from_chars(digits.begin(), digits.end(), bits, 16).ptr == digits.end();
    if (!allHex || (length != 3 && length != 4 && length != 6 && length != 8))
        throw AssetError("'#" + std::string(digits) + "' is not a colour");
    // Three or four digits hold 4 bits a channel, six or eight hold 8. For 'f80' the shifts are 8,
    // 4 and 0, giving 15/15, 8/15 and 0/15, while alpha keeps its 1.
    const int width = length > 4 ? 8 : 4, channels = length * 4 / width;
    const unsigned full = (1u << width) - 1;
    Value color{{1, 1, 1, 1}, 4};
    for (int i = 0; i < channels; ++i) color.numbers[i] = float((bits >> (channels - 1 - i) * width) & full) / full;
    return color;
}

Value truth(bool holds) {
    return Value::of(holds ? 1.0f : 0.0f);
}

bool equal(const Value& a, const Value& b) {
    return a.count == b.count && a.numbers == b.numbers && a.text == b.text;
}

class Parser {
public:
    Parser(std::string_view source, Environment& environment) : rest_(source), environment_(environment) {}

    Value whole() {
        Value value = list();
        if (!rest_.empty()) throw AssetError("cannot read '" + std::string(rest_) + "'");
        return value;
    }

private:
    // Spaces are dropped even when the symbol is not there. As only the leading characters have to
    // match, a longer symbol must be tried before its own beginning, such as '<=' before '<'.
    bool take(std::string_view symbol) {
        while (!rest_.empty() && rest_[0] == ' ') rest_.remove_prefix(1);
        if (rest_.empty() || rest_[0] != symbol[0] || !rest_.starts_with(symbol)) return false;
        rest_.remove_prefix(symbol.size());
        return true;
    }

    std::string_view takeName() {
        const std::string_view name = rest_.substr(0, nameLength(rest_));
        rest_.remove_prefix(name.size());
        return name;
    }

    // Up to four numbers become one vector, and vectors are flattened into it: '(1,2),3' has three
    // numbers. With text among them, or a fifth number, the parts are joined as text with commas.
    Value list() {
        Value joined = logic();
        while (take(",")) {
            const Value next = logic();
            if (joined.isText() || next.isText() || joined.count + next.count > 4) {
                joined = Value::of(joined.asText() + "," + next.asText());
            } else {
                for (int i = 0; i < next.count; ++i) joined.numbers[joined.count++] = next.numbers[i];
            }
        }
        return joined;
    }

    // The new operand stands on the left of the C++ operator so that it is always read; on the
    // right, a true value would skip it and leave its text in rest_.
    Value logic() {
        Value value = conjunction();
        while (take("||")) value = truth(conjunction().asBool() || value.asBool());
        return value;
    }

    Value conjunction() {
        Value value = comparison();
        while (take("&&")) value = truth(comparison().asBool() && value.asBool());
        return value;
    }

    // Takes one comparison at most, so '1 < 2 < 3' leaves '< 3' unread and fails; brackets are
    // needed to compare a result again.
    Value comparison() {
        Value left = sum();
        if (rest_.empty() || rest_[0] == ',') return left;
        if (take("==")) return truth(equal(left, sum()));
        if (take("!=")) return truth(!equal(left, sum()));
        if (take("<=")) return truth(left.asFloat() <= sum().asFloat());
        if (take(">=")) return truth(left.asFloat() >= sum().asFloat());
        if (take("<")) return truth(left.asFloat() < sum().asFloat());
        if (take(">")) return truth(left.asFloat() > sum().asFloat());
        return left;
    }

    Value sum() {
        for (Value value = product();;) {
            if (take("+"))
                value = combine(value, product(), [](float a, float b) { return a + b; });
            else if (take("-"))
                value = combine(value, product(), [](float a, float b) { return a - b; });
            else
                return value;
        }
    }

    // A division or remainder by zero is not finite, so combine throws. The remainder takes the
    // sign of the left side: -7 % 3 is -1.
    Value product() {
        for (Value value = operand();;) {
            if (take("*"))
                value = combine(value, operand(), [](float a, float b) { return a * b; });
            else if (take("/"))
                value = combine(value, operand(), [](float a, float b) { return a / b; });
            else if (take("%"))
                value = combine(value, operand(), [](float a, float b) { return std::fmod(a, b); });
            else
                return value;
        }
    }

    Value operand() {
        if (++depth_ > kMaxBrackets) throw AssetError("nested too deeply");
        Value value = unnestedOperand();
        --depth_;
        return value;
    }

    Value unnestedOperand() {
        if (take("-")) return combine(Value::of(0.0f), operand(), [](float a, float b) { return a - b; });
        if (take("!")) return truth(!operand().asBool());
        if (take("$")) return variable();
        if (take("#")) return colorOf(takeName());
        if (take("\"")) return quotedText();
        if (take("(")) return closed(list());
        if (!rest_.empty() && (std::isdigit(static_cast<unsigned char>(rest_[0])) || rest_[0] == '.')) return number();
        const std::string_view name = takeName();
        if (name.empty()) throw AssetError("a value is missing before '" + std::string(rest_) + "'");
        return take("(") ? call(name) : Value::of(std::string(name));
    }

    Value closed(Value value) {
        if (!take(")")) throw AssetError("')' is missing before '" + std::string(rest_) + "'");
        return value;
    }

    Value number() {
        float number = 0;
        const auto [end, error] = std::from_chars(rest_.begin(), rest_.end(), number);
        if (error != std::errc{}) throw AssetError("'" + std::string(rest_) + "' is not a number");
        rest_ = {end, rest_.end()};
        return Value::of(number);
    }

    Value variable() {
        Value value = environment_.variable(takeName());
        if (!take(".")) return value;
        const std::string_view axis = takeName();
        // The length is tested because find would report position 0 for both an empty axis and
        // 'xy'.
        const std::size_t index = axis.size() == 1 ? std::string_view("xyzw").find(axis) : axis.npos;
        // A single number answers to each axis, so a uniform 2 can be read as .x or .z.
        if (value.count == 1 && index != axis.npos) return value;
        if (index == axis.npos || value.isText())
            throw AssetError("'" + value.asText() + "' has no ." + std::string(axis));
        return Value::of(value.numbers[index]);
    }

    Value quotedText() {
        // A backslash steps over the character after it, so an escaped quote does not end the
        // text. The step can pass the end, which is why the check below uses >=.
        std::size_t end = 0;
        while (end < rest_.size() && rest_[end] != '"') end += rest_[end] == '\\' ? 2 : 1;
        if (end >= rest_.size()) throw AssetError("a quote is not closed");
        const std::string_view text = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return Value::of(interpolate(text, environment_));
    }

    // Arguments are read with logic, not list, since a comma separates them here; a vector needs
    // brackets of its own, as in mix((0,0),(4,2),0.5). At least one argument is read, so empty
    // brackets throw.
    Value call(std::string_view name) {
        std::vector<Value> arguments;
        arguments.reserve(4);
        do {
            arguments.push_back(logic());
        } while (take(","));
        return closed(callFunction(name, arguments, environment_));
    }

    std::string_view rest_;
    Environment& environment_;
    int depth_ = 0;
};

bool isArithmetic(std::string_view source) {
    if (source.empty() || source == "." || source.starts_with("${")) return false;
    const std::size_t name = nameLength(source);
    // A variable that goes on as a path or a pattern is a word: $arm/elbow, $name*.
    if (source[0] == '$') {
        const std::string_view after = source.substr(1 + nameLength(source.substr(1)));
        // '$a/2' and '$a/sin(30)' are divisions, whereas '$arm/elbow' is a path: a letter follows
        // the slash and no bracket comes later.
        const bool isPath = after.size() > 1 && after[0] == '/' && std::isalpha(static_cast<unsigned char>(after[1])) &&
                            after.find('(') == after.npos;
        return !isPath && after != "*";
    }
    // Words such as oak-door match neither test and stay text. One that begins with a digit, such
    // as 3d_tree, counts as arithmetic and fails unless it is quoted.
    return std::string_view("0123456789.-!#(\"").find(source[0]) != source.npos ||
           (name > 0 && source.substr(name).starts_with('('));
}

}  // namespace

Value evaluate(std::string_view source, Environment& environment) {
    return isArithmetic(source) ? Parser(source, environment).whole() : Value::of(interpolate(source, environment));
}

}  // namespace engine
