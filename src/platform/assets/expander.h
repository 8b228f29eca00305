#pragma once

#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/assets/expression.h"
#include "platform/assets/index.h"

namespace engine {

/// Where groups, repeats and mirrors have put the lines being run, within the current node.
struct Placement {
    Affine matrix;
    Quat rotation;
    Vec3 scale = kOne;

    Placement then(Vec3 position, Quat turn, Vec3 stretch) const;
};

/// Runs the lines of a definition: variables, pieces, repeats and conditions here, all else in the subclass.
class Expander : public Environment {
public:
    struct Variable {
        std::string_view name;
        Value value;
    };

    Value variable(std::string_view name) override;
    float random() override;

protected:
    explicit Expander(std::string_view assetName);
    ~Expander() = default;

    /// False for a word that the subclass does not know.
    virtual bool runStatement(const Line& line) = 0;

    /// Runs a definition after its bases, in a scope of its own in which `given` overrides their parameters.
    void runDefinition(AssetKind kind, const Line& definition, std::vector<Variable> given);
    /// Called by runDefinition once the parameters are known, before any line runs.
    virtual void beginDefinition(const std::vector<const Line*>& /*baseFirst*/) {}
    void runLines(const std::vector<Line>& lines);
    void runPlaced(const Placement& placement, const std::vector<Line>& lines);

    Value valueOf(std::string_view source) { return evaluate(source, *this); }
    /// Throws when the line has too few.
    Value valueAt(const Line& line, std::size_t index);
    std::optional<Value> valueFor(const Line& line, std::string_view key);
    Vec3 vectorFor(const Line& line, std::string_view key, Vec3 fallback = {});
    Vec3 scaleFor(const Line& line);
    const Value* findVariable(std::string_view name) const;
    static void allowKeys(const Line& line, std::initializer_list<std::string_view> keys);

    Placement placement_;

private:
    /// A piece that is running, for the `children` in it.
    struct Call {
        const Line* line;
        std::size_t callerVariables;
        const Call* outer;
    };

    /// Declares the parameters of the definition and of its bases, which it returns, base first.
    std::vector<const Line*> openDefinition(AssetKind kind, const Line& definition);
    /// Counts a line, or a turn of a loop, against the limit on an asset's size.
    bool mayRun(const Line& line);
    void runLine(const Line& line, bool& lastTestFailed);
    void runLet(const Line& line);
    void runRepeat(const Line& line);
    void runScatter(const Line& line);
    void runEach(const Line& line);
    void runMirror(const Line& line);
    void runGroup(const Line& line);
    void runChildren(const Line& line);
    void runPiece(const Line& piece, const Line& line);
    void runWith(std::string_view name, Value value, const Placement& placement, const Line& line);
    int countOf(const Line& line);
    Placement movedBy(const Line& line, const Line* piece = nullptr);

    std::vector<Variable> variables_;
    const Call* call_ = nullptr;
    const Line* line_ = nullptr;
    std::uint32_t randomState_ = 0;
    int depth_ = 0;
    long linesRun_ = 0;
};

/// Puts a value back when the scope ends.
template <class T>
class Restore {
public:
    Restore(T& place, T value) : place_(place), saved_(std::exchange(place, std::move(value))) {}
    Restore(const Restore&) = delete;
    ~Restore() { place_ = std::move(saved_); }

private:
    T& place_;
    T saved_;
};

}  // namespace engine
