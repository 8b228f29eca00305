#include "platform/render/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace engine::render {

void prepareHeapForDrawing() {
#ifdef __GLIBC__
    constexpr int kMegabyte = 1 << 20;
    constexpr int kReserve = 128 * kMegabyte, kLargestFromHeap = 32 * kMegabyte, kUsualGrowth = kMegabyte / 8;
    mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);

    const auto heapEnd = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)) / kMegabyte * kMegabyte; };
    const std::uintptr_t start = heapEnd() + kMegabyte;
    mallopt(M_TOP_PAD, kReserve);
    void* volatile growth = malloc(kLargestFromHeap / 2);
    free(growth);
    mallopt(M_TOP_PAD, kUsualGrowth);
    if (heapEnd() > start) madvise(reinterpret_cast<void*>(start), heapEnd() - start, MADV_HUGEPAGE);
#endif
}

}  // namespace engine::render
