// The benchmarks read the build's assets, set before any benchmark runs.
#include "engine/storage/FileService.h"

namespace {
[[maybe_unused]] const bool assetRootSet =
    (engine::FileService::shared().setAssetRoot(VELMORA_BENCH_ASSET_DIR), true);
} // namespace
