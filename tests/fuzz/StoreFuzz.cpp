// Fuzz target for opening the key-value store on arbitrary bytes: the file is read, moved aside
// and salvaged, or used as it is, never a crash; the store then keeps a value set in it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        sprout::setLogSink([](std::string_view) {});
        std::string d =
            (std::filesystem::temp_directory_path() / ("fuzz-store-" + std::to_string(getpid())))
                .string();
        std::filesystem::create_directories(d);
        return d;
    }();
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(e.path(), ec);
    const std::string path = dir + "/store.sqlite";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        sprout::KeyValueStore::Options options;
        options.openWaitMs = 0;
        options.writeWaitMs = 0;
        sprout::KeyValueStore store(path, options);
        store.getIntegerForKey("language", 0);
        store.getStringForKey("yinsi_agree");
        store.setIntegerForKey("fuzz", 7);
        if (store.getIntegerForKey("fuzz") != 7) __builtin_trap();
    }
    return 0;
}
