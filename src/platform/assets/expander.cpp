/*
 * Runs the lines of an asset definition as a small language with variables, tests, loops,
 * placement and pieces that take parameters. runDefinition evaluates the headers of a definition
 * and its bases, then runs their lines, base first. runLine handles the control words, offers
 * other words to the subclass through runStatement, and takes what is left as a piece. Variables,
 * placement, current line and call are members that Restore and Scope put back when a block ends.
 * An error ends its own line and is reported, and the next line goes on.
 */
#include "platform/assets/expander.h"

#include <algorithm>

#include "platform/assets/stepped_work.h"
#include "platform/scene/lifecycle.h"

namespace engine {
namespace {

// Limits that turn a runaway asset into an error.
constexpr int kMaxDepth = 96;
constexpr int kMaxCount = 100'000;
constexpr long kMaxLines = 5'000'000;

using Variables = std::vector<Expander::Variable>;

/// Forgets the variables that were set during its life.
class Scope {
public:
    // The list is a stack searched from its end, so an inner variable hides an outer one until its
    // block ends.
    explicit Scope(Variables& variables) : variables_(variables), size_(variables.size()) {}
    Scope(const Scope&) = delete;
    ~Scope() { variables_.resize(size_); }

private:
    Variables& variables_;
    std::size_t size_;
};

const Value* lastNamed(std::span<const Expander::Variable> variables, std::string_view name) {
    for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable)
        if (variable->name == name) return &variable->value;
    return nullptr;
}

/// The source of a `let`, written either as "name = value" or as "name=value".
const std::string& letSource(const Line& line, std::string_view name) {
    if (const std::string* source = line.find(name)) return *source;
    if (line.values.size() != 3 || line.values[1] != "=") throw AssetError("write: let name = value");
    return line.values[2];
}

std::vector<const Line*> withBases(AssetKind kind, const Line& definition) {
    std::vector<const Line*> baseFirst{&definition};
    while (const std::string* base = baseFirst.front()->find("from")) {
        // A picture may build on a template: a base that its own kind lacks is looked up among the
        // templates. Clips stay with clips.
        const AssetKind baseKind =
            definitionsOf(kind).contains(*base) || kind == AssetKind::Clip ? kind : AssetKind::Template;
        const auto found = definitionsOf(baseKind).find(*base);
        if (found == definitionsOf(baseKind).end()) throw AssetError("unknown base '" + *base + "'");
        // A circle of `from` would never end by itself; the length of the chain gives it away.
        if (baseFirst.size() > kMaxDepth) throw AssetError("'" + *base + "' is its own base");
        baseFirst.insert(baseFirst.begin(), found->second);
    }
    return baseFirst;
}

bool isPlacementKey(std::string_view key) {
    return key == "at" || key == "rot" || key == "scale";
}

}  // namespace

Placement Placement::then(Vec3 position, Quat turn, Vec3 stretch) const {
    return {matrix * Affine::of(position, turn, stretch), rotation * mirroredBy(turn, scale), scale * stretch};
}

Expander::Expander(std::string_view assetName) {
    // The same name starts the same sequence, so an asset scatters its lines alike each time it is
    // built.
    for (const unsigned char letter : assetName) randomState_ = randomState_ * 31 + letter;
}

float Expander::random() {
    // Written out rather than taken from the library, so that every machine builds the same maps.
    std::uint32_t bits = randomState_ += 0x9e3779b9;
    bits = (bits ^ bits >> 16) * 0x21f0aaad;
    bits = (bits ^ bits >> 15) * 0x735a2d97;
    // The top 24 bits over 2 to the power of 24: from 0 up to but not including 1, and exact in a
    // float.
    return static_cast<float>((bits ^ bits >> 15) >> 8) / (1 << 24);
}

const Value* Expander::findVariable(std::string_view name) const {
    return lastNamed(variables_, name);
}

Value Expander::variable(std::string_view name) {
    if (const Value* value = findVariable(name)) return *value;
    const Line* constant = findConstant(name, *line_);
    if (!constant) throw AssetError("unknown variable '$" + std::string(name) + "'");
    if (depth_ > kMaxDepth) throw AssetError("'$" + std::string(name) + "' is defined by itself");
    const Restore depth(depth_, depth_ + 1);
    // Constants named inside this one are looked up from its own line, not from the line that uses
    // it.
    const Restore line(line_, constant);
    return valueOf(letSource(*constant, name));
}

Value Expander::valueAt(const Line& line, std::size_t index) {
    if (index >= line.values.size()) throw AssetError("'" + line.word + "' needs more values");
    return valueOf(line.values[index]);
}

std::optional<Value> Expander::valueFor(const Line& line, std::string_view key) {
    const std::string* source = line.find(key);
    return source ? std::optional(valueOf(*source)) : std::nullopt;
}

Vec3 Expander::vectorFor(const Line& line, std::string_view key, Vec3 fallback) {
    const std::string* source = line.find(key);
    return source ? valueOf(*source).asVec3() : fallback;
}

Vec3 Expander::scaleFor(const Line& line) {
    const std::optional<Value> scale = valueFor(line, "scale");
    if (!scale) return kOne;
    return scale->asVec3() + (scale->count == 2 ? kForward : Vec3{});
}

void Expander::allowKeys(const Line& line, std::initializer_list<std::string_view> keys) {
    for (const Line::Pair& pair : line.pairs)
        if (std::ranges::find(keys, pair.key) == keys.end())
            throw AssetError("'" + line.word + "' takes no '" + pair.key + "'");
}

std::vector<const Line*> Expander::openDefinition(AssetKind kind, const Line& definition) {
    const std::vector<const Line*> baseFirst = withBases(kind, definition);
    for (const Line* declarer : baseFirst) {
        for (const Line::Pair& parameter : declarer->pairs) {
            if (parameter.key == "from" || findVariable(parameter.key)) continue;
            // The base decides the order of the parameters, but the definition nearest the asset
            // decides the value. If a base has size=1 and its heir size=2, `size` is 2 from the
            // start, and later parameters of the base see 2. An error in the value is reported at
            // the line it came from.
            line_ = *std::find_if(baseFirst.rbegin(), baseFirst.rend(),
                                  [&](const Line* heir) { return heir->find(parameter.key); });
            variables_.push_back({parameter.key, valueOf(*line_->find(parameter.key))});
        }
    }
    beginDefinition(baseFirst);
    return baseFirst;
}

void Expander::runDefinition(AssetKind kind, const Line& definition, Variables given) {
    // A definition starts with only the variables it is given; those in use before, and the piece
    // call around it, stay out of sight until it ends.
    const Restore variables(variables_, std::move(given));
    const Restore<const Call*> call(call_, nullptr);
    const Restore line(line_, &definition);
    try {
        for (const Line* part : openDefinition(kind, definition)) runLines(part->children);
    } catch (const AssetError& error) {
        reportAssetError(*line_, error.what());
    }
}

bool Expander::mayRun(const Line& line) {
    // Whatever is built over several frames stops here, between lines, when its time is up.
    SteppedWork::pauseIfDue();
    // Tested for equality, so that the error is reported once; from then on blocks and loops stop
    // at their next line.
    if (++linesRun_ == kMaxLines) reportAssetError(line, "the asset is too large");
    return linesRun_ < kMaxLines;
}

void Expander::runLines(const std::vector<Line>& lines) {
    if (depth_ > kMaxDepth) throw AssetError("nested too deeply; does a piece use itself?");
    const Restore depth(depth_, depth_ + 1);
    // One for each block, so an `else` answers to the last `if` beside it, not to one nested
    // inside that.
    bool lastTestFailed = false;
    for (const Line& line : lines) {
        if (!mayRun(line)) return;
        const Restore current(line_, &line);
        try {
            runLine(line, lastTestFailed);
        } catch (const AssetError& error) {
            reportAssetError(line, error.what());
        }
    }
}

void Expander::runPlaced(const Placement& placement, const std::vector<Line>& lines) {
    const Scope scope(variables_);
    const Restore placed(placement_, placement);
    runLines(lines);
}

void Expander::runLine(const Line& line, bool& lastTestFailed) {
    static constexpr std::pair<std::string_view, void (Expander::*)(const Line&)> kControls[] = {
        {"let", &Expander::runLet},           {"repeat", &Expander::runRepeat}, {"scatter", &Expander::runScatter},
        {"each", &Expander::runEach},         {"mirror", &Expander::runMirror}, {"group", &Expander::runGroup},
        {"children", &Expander::runChildren},
    };
    if (line.word == "if") {
        lastTestFailed = !valueAt(line, 0).asBool();
        if (line.values.size() > 1 || !line.pairs.empty()) throw AssetError("a test with blanks needs brackets");
        // Opens no scope: a `let` inside a test lasts until the surrounding scope ends.
        if (!lastTestFailed) runLines(line.children);
        return;
    }
    if (line.word == "else") {
        // Cleared, so that a second `else` does not run as well.
        if (std::exchange(lastTestFailed, false)) runLines(line.children);
        return;
    }
    for (const auto& [word, run] : kControls)
        if (line.word == word) return (this->*run)(line);
    if (runStatement(line)) return;
    // The piece may be named by a variable, so that a parameter can choose it.
    const bool isNamedIndirectly = line.word.find('$') != line.word.npos;
    const std::string name = isNamedIndirectly ? valueOf(line.word).asText() : line.word;
    const Line* piece = findPiece(name, line);
    if (!piece) throw AssetError("unknown piece or component '" + name + "'");
    runPiece(*piece, line);
}

void Expander::runLet(const Line& line) {
    // The value is worked out before the push, so it may refer to an earlier variable of the same
    // name, which is then hidden and not overwritten.
    for (const Line::Pair& pair : line.pairs) variables_.push_back({pair.key, valueOf(pair.value)});
    if (!line.values.empty()) variables_.push_back({line.values[0], valueOf(letSource(line, line.values[0]))});
}

void Expander::runWith(std::string_view name, Value value, const Placement& placement, const Line& line) {
    const Scope scope(variables_);
    variables_.push_back({name, std::move(value)});
    runPlaced(placement, line.children);
}

int Expander::countOf(const Line& line) {
    const int count = valueAt(line, 0).asInt();
    // Zero and negative counts pass and run nothing.
    if (count > kMaxCount) throw AssetError("too many repeats");
    return count;
}

Placement Expander::movedBy(const Line& line, const Line* piece) {
    // A key that the piece declares as a parameter is a value for it and does not move it.
    const auto moves = [&](std::string_view key) { return line.find(key) && !(piece && piece->find(key)); };
    if (!moves("at") && !moves("rot") && !moves("scale")) return placement_;
    const Vec3 position = moves("at") ? vectorFor(line, "at") : Vec3{};
    const Vec3 angles = moves("rot") ? vectorFor(line, "rot") : Vec3{};
    return placement_.then(position, Quat::euler(angles), moves("scale") ? scaleFor(line) : kOne);
}

void Expander::runRepeat(const Line& line) {
    allowKeys(line, {"step", "turn", "as", "at", "rot", "scale"});
    const Placement start = movedBy(line);
    const Vec3 step = vectorFor(line, "step"), turn = vectorFor(line, "turn");
    const std::string_view counter = line.find("as") ? std::string_view(*line.find("as")) : "i";
    // mayRun counts each round, so even a loop with an empty body uses up the line limit.
    for (int i = 0, count = countOf(line); i < count && mayRun(line); ++i) {
        const auto times = static_cast<float>(i);
        // Each copy is placed from the start, not from the copy before: with a step of 2 0 0, the
        // copy with i = 3 lies at 6 0 0 and is turned by three times `turn` about its own spot.
        runWith(counter, Value::of(times), start.then(step * times, Quat::euler(turn * times), kOne), line);
    }
}

void Expander::runScatter(const Line& line) {
    allowKeys(line, {"size", "at", "rot", "scale"});
    const Placement center = movedBy(line);
    const Vec3 size = vectorFor(line, "size");
    for (int i = 0, count = countOf(line); i < count && mayRun(line); ++i) {
        // The braces fix the order of the three draws as x, y, z. A draw of 0.75 with a size of 10
        // gives 0.25 * 10 = 2.5 from the center.
        const Vec3 spot{random() - 0.5f, random() - 0.5f, random() - 0.5f};
        runWith("i", Value::of(static_cast<float>(i)), center.then(spot * size, {}, kOne), line);
    }
}

void Expander::runEach(const Line& line) {
    allowKeys(line, {});
    for (std::size_t i = 1; i < line.values.size(); ++i) runWith(line.values[0], valueAt(line, i), placement_, line);
}

void Expander::runMirror(const Line& line) {
    allowKeys(line, {"at", "rot", "scale"});
    const Placement center = movedBy(line);
    // The second pass flips x; `side` lets the lines tell which pass they are in.
    for (const float side : {1.0f, -1.0f}) runWith("side", Value::of(side), center.then({}, {}, {side, 1, 1}), line);
}

void Expander::runGroup(const Line& line) {
    allowKeys(line, {"at", "rot", "scale"});
    runPlaced(movedBy(line), line.children);
}

// Runs the caller's lines at the place where `children` stands in the piece. Variables from
// `callerVariables` on were added since the call: if the caller has w=1 and the piece w=5, w=1 is
// pushed again on top, while names that only the piece has stay readable.
void Expander::runChildren(const Line&) {
    if (!call_) throw AssetError("'children' stands outside a piece");
    const Call& call = *call_;
    const Scope scope(variables_);
    // The caller's lines mean the caller's variables, even where the piece has its own of the same name.
    for (std::size_t i = call.callerVariables, end = variables_.size(); i < end; ++i)
        if (const Value* hidden = lastNamed({variables_.data(), call.callerVariables}, variables_[i].name))
            variables_.push_back({variables_[i].name, *hidden});
    // A `children` among the caller's lines means those of the call around it; without this it
    // would run itself again.
    const Restore outer(call_, call.outer);
    runLines(call.line->children);
}

void Expander::runPiece(const Line& piece, const Line& line) {
    if (line.values.size() > piece.pairs.size()) throw AssetError("too many values for '" + piece.values[0] + "'");
    // Worked out before the piece's scope opens, so arguments mean the caller's variables. Named
    // ones come later in the list, and lastNamed lets them win over those given by position.
    Variables given;
    for (std::size_t i = 0; i < line.values.size(); ++i) given.push_back({piece.pairs[i].key, valueAt(line, i)});
    for (const Line::Pair& pair : line.pairs) {
        if (piece.find(pair.key)) {
            given.push_back({pair.key, valueOf(pair.value)});
        } else if (!isPlacementKey(pair.key)) {
            throw AssetError("'" + piece.values[0] + "' takes no '" + pair.key + "'");
        }
    }
    const Placement placement = movedBy(line, &piece);

    // The size is taken before any parameter is pushed, and so marks where the caller's variables
    // end.
    const Call call{&line, variables_.size(), call_};
    const Scope scope(variables_);
    const Restore defaults(line_, &piece);
    // Defaults are worked out in the order written, so one may use the parameters before it.
    for (const Line::Pair& parameter : piece.pairs) {
        const Value* value = lastNamed(given, parameter.key);
        variables_.push_back({parameter.key, value ? *value : valueOf(parameter.value)});
    }
    const Restore running(call_, &call);
    runPlaced(placement, piece.children);
}

}  // namespace engine
