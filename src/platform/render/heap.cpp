#include "platform/render/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <thread>

namespace engine::render {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;
/// About what the first frames touch: the screen's targets, the meshes of the title's scene and the copy of its
/// backdrop.
constexpr std::size_t kFilledAhead = 64 * kMegabyte;

char* reserve = nullptr;
std::size_t reserveLength = 0;

}  // namespace

void prepareHeapForDrawing() {
#ifdef __GLIBC__
    constexpr int kReserve = 128 * kMegabyte, kLargestFromHeap = 32 * kMegabyte, kUsualGrowth = kMegabyte / 8;
    mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    // In pages of the usual size: the system clears a large page whole when it is first touched, and may first have
    // to gather the memory for one, up to 10 ms for each 2 MB, inside whichever call of the driver touched it first
    // (the first picture's target, a screen's first meshes) and all through start-up.
    const auto heapEnd = [] { return static_cast<char*>(sbrk(0)); };
    const std::size_t page = sysconf(_SC_PAGESIZE);
    reserve = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(heapEnd()) + page - 1) / page * page);
    mallopt(M_TOP_PAD, kReserve);
    void* volatile growth = malloc(kLargestFromHeap / 2);
    free(growth);
    mallopt(M_TOP_PAD, kUsualGrowth);
    reserveLength = std::min<std::size_t>(std::max(heapEnd() - reserve, std::ptrdiff_t{0}), kFilledAhead);
#endif
}

void fillHeapReserve() {
    if (reserveLength == 0) return;
    // Filling leaves what the pages hold as it is, so the heap may hand them out meanwhile. A megabyte at a time, so
    // that whatever maps memory meanwhile waits for no more than one.
    std::thread([from = reserve, length = reserveLength] {
        for (std::size_t done = 0; done + kMegabyte <= length; done += kMegabyte)
            madvise(from + done, kMegabyte, MADV_POPULATE_WRITE);
    }).detach();
}

}  // namespace engine::render
