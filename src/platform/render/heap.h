#pragma once

namespace engine::render {

/// A software rasteriser keeps its buffers on the heap and frees megabytes after every frame, and each page fresh from
/// the system costs a fault. This has the heap keep what is freed and begin with a reserve.
void prepareHeapForDrawing();
/// Has the system put pages under the start of the reserve on a thread of its own, so that the first frame, which
/// touches about 40 MB of it, takes no fault for them: 10,000 faults and 20 ms of that frame. Called once the window
/// is open, since mapping the driver's libraries would wait for it.
void fillHeapReserve();

}  // namespace engine::render
