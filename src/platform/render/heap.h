#pragma once

namespace engine::render {

/// A software rasteriser keeps its buffers on the heap and frees megabytes after every frame, and each page fresh from
/// the system costs a fault. This has the heap keep what is freed and begin with a reserve.
void prepareHeapForDrawing();

}  // namespace engine::render
