// Reads any text as an asset file and builds each of its top-level lines as a template, with the game's pieces and
// components at hand. Seed it with the game's own files: build-fuzz/fuzz_assets CORPUS assets/maps/kit
#include "platform/assets/template_builder.h"
#include "platform/scene/lifecycle.h"
#include "tools/common/game_run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    openEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    const std::string file = "fuzzed.bv";
    // They stay out of the index, which would keep every input for ever.
    for (const Line& line : parseAssetText(file, {reinterpret_cast<const char*>(data), size})) {
        if (line.values.empty()) continue;
        Object& root = Lifecycle::newObject(line.values[0], nullptr, true);
        TemplateBuilder builder(root);
        builder.build(AssetKind::Template, line, {});
        builder.finish();
        destroy(&root);
        Lifecycle::endPhase();
    }
    return 0;
}
