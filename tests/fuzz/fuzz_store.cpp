// The key-value store opened from a file of arbitrary bytes: it must open (moving a damaged
// file aside) or fall back to memory, take a write and flush, never crash or leak.
//
// With PELINDRA_FUZZ_SEED set to a file name, it writes a store like the game's there and
// exits: tools/fuzz.sh seeds the corpus with it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"
#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// The store's folder, removed with all it holds when the fuzzer exits (tools/fuzz.sh points
// TMPDIR at memory where there is some: the store is written at every input).
fs::path scratchDir() {
    static const engine::testing::ScratchDir dir;
    return dir.path();
}

void writeGameLikeStore(const std::string& path) {
    engine::UserDefault store(path);
    store.setFloatForKey("Scale_Ratio", 0.92f);
    store.setIntegerForKey("Sound_int", 1);
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.setDoubleForKey("precise", 1.0 / 3.0);
    store.setStringForKey("name", "Pelindra");
    for (int i = 0; i < 40; ++i)
        store.setStringForKey(("key" + std::to_string(i)).c_str(), std::string(60, 'a' + i % 26));
    store.flush();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seed = std::getenv("PELINDRA_FUZZ_SEED")) {
        writeGameLikeStore(seed);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / engine::UserDefault::kFileName).string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::UserDefault store(path);
        for (const auto& entry : store.entries()) (void)store.getStringForKey(entry.first.c_str());
        store.setIntegerForKey("Sound_int", 0);
        store.flush();
        if (store.isPersistent() && store.getIntegerForKey("Sound_int", 1) != 0) __builtin_trap();
    }
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir, ignored))
        fs::remove(entry.path(), ignored);
    engine::Log::getInstance().clear();
    return 0;
}
