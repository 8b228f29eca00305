// Seed it with the records of tests/data/interop: build-fuzz/fuzz_record CORPUS tests/data/interop

#include <cstdint>
#include <cstdlib>

#include "platform/log.h"
#include "saves/game_save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogEnabled(false);
    auto record = GameSave::FromBytes({reinterpret_cast<const char*>(data), size});
    if (!record) return 0;
    // Whatever is accepted must, once repaired, travel on unchanged.
    record->repair();
    if (GameSave::FromBytes(record->ToBytes()) != record) std::abort();
    return 0;
}
