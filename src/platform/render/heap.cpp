#include "platform/render/heap.h"

#include <malloc.h>

namespace engine::render {

void prepareHeapForDrawing() {
#ifdef __GLIBC__
    constexpr int kMegabyte = 1 << 20;
    constexpr int kReserve = 128 * kMegabyte, kLargestFromHeap = 32 * kMegabyte, kUsualGrowth = kMegabyte / 8;
    mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    // In pages of the usual size: the system clears a large page whole when it is first touched, and may first have
    // to gather the memory for one, up to 10 ms for each 2 MB, inside whichever call of the driver touched it first
    // (the first picture's target, a screen's first meshes) and all through start-up.
    mallopt(M_TOP_PAD, kReserve);
    void* volatile growth = malloc(kLargestFromHeap / 2);
    free(growth);
    mallopt(M_TOP_PAD, kUsualGrowth);
#endif
}

}  // namespace engine::render
