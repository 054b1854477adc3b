// Tuning of the process's heap.
#include "convrunner/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace convrunner {

void preferHugePages() {
    constexpr int kReserve = 192 << 20;  // address space only, until it is used
    constexpr int kUsualPadding = 1 << 20;
    constexpr std::uintptr_t kHugePage = 2 << 20;
    const auto heapEnd = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };

    const std::uintptr_t start = (heapEnd() / kHugePage + 1) * kHugePage;
    mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
    mallopt(M_MMAP_THRESHOLD, 4 * kUsualPadding);
    mallopt(M_TOP_PAD, kReserve);
    std::vector<char> growth(kUsualPadding);  // makes the heap take its reserve
    mallopt(M_TOP_PAD, kUsualPadding);
    if (heapEnd() > start)
        madvise(reinterpret_cast<void*>(start), heapEnd() - start, MADV_HUGEPAGE);
}

}  // namespace convrunner
