// Reading and writing files.
#include "common/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <system_error>
#include <utility>

namespace tabulon {
namespace {

// Reads and writes files through owned descriptors, turns failed system calls into exceptions, and
// maps regular files where it can. Each mapping that is kept holds a slot in one process-wide
// table. When a read hits a page that a shortened file no longer has, the signal handler finds the
// slot by address, puts zeros there and sets the flag that `cut` hands out. The handler is
// therefore installed before mapping, and a slot is given up before its range is unmapped.
constexpr int kClosed = -1;
constexpr mode_t kModeBeforeUmask = 0666;

/// The mappings that a bus error may come from. A signal handler can read only what is fixed in
/// place and lock-free.
struct MappingSlot {
    // A nonzero size claims the slot; a nonzero start then opens it to the handler.
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> size{0};
    std::atomic<bool> cut{false};
};
constexpr int kMostMappings = 64;
std::array<MappingSlot, kMostMappings> mappingSlots;
struct sigaction earlierBusAction {};
std::uintptr_t pageSize = 0;
const std::atomic<bool> kNeverCut{false};

/// Reading a page of a mapped file past its end raises a bus error. A page of zeros then takes its
/// place, so that the reader goes on and can learn afterwards that the file was cut.
void onBusError(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (MappingSlot& slot : mappingSlots) {
        const std::uintptr_t start = slot.start.load();
        // A zero start marks a slot that is free or still being filled. Testing `at < start` first
        // keeps the subtraction from wrapping.
        if (start == 0 || at < start || at - start >= slot.size.load()) continue;
        // Rounds down to the page: with pages of 4096 bytes, 0x5123 becomes 0x5000.
        void* page = reinterpret_cast<void*>(at & ~(pageSize - 1));
        if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
            MAP_FAILED)
            break;
        slot.cut.store(true);
        // Returning runs the faulting read again, which now finds the page of zeros.
        return;
    }
    // Not ours: as it would have gone.
    if (earlierBusAction.sa_flags & SA_SIGINFO) {
        earlierBusAction.sa_sigaction(signal, info, context);
        return;
    }
    ::sigaction(SIGBUS, &earlierBusAction, nullptr);
}

void handleBusErrors() {
    static const bool installed = [] {
        // Set before the handler is installed, since the handler computes page addresses from it.
        pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &earlierBusAction) == 0;
    }();
    (void)installed;
}

/// A free slot for a mapping, or -1 when all are taken.
int takeSlot(std::span<std::uint8_t> mapping) {
    for (int i = 0; i < kMostMappings; ++i) {
        // A failed exchange overwrites this with the slot's size, so it must be zero again for
        // each slot.
        std::size_t free = 0;
        if (mappingSlots[i].size.compare_exchange_strong(free, mapping.size())) {
            mappingSlots[i].cut.store(false);
            // Stored last, so that the handler does not match the slot before its flag is cleared
            // of an earlier mapping's.
            mappingSlots[i].start.store(reinterpret_cast<std::uintptr_t>(mapping.data()));
            return i;
        }
    }
    return -1;
}

}  // namespace

void throwFileError(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), path);
}

File::File(std::string path, int flags)
    : path_(std::move(path)),
      descriptor_(::open(path_.c_str(), flags | O_CLOEXEC, kModeBeforeUmask)) {
    if (descriptor_ == kClosed) throwFileError(path_);
}

File::File(File&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, kClosed)) {}

File& File::operator=(File&& other) noexcept {
    std::swap(path_, other.path_);
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

File::~File() {
    if (descriptor_ != kClosed) ::close(descriptor_);
}

Bytes File::readToEnd(std::size_t most) {
    Bytes contents;
    std::array<std::uint8_t, 65536> piece;
    // The limit is tested between reads, so the result can pass it by up to a whole piece: with
    // `most` at 100, a long file may give 65536 bytes.
    while (contents.size() <= most) {
        const ssize_t count = TEMP_FAILURE_RETRY(::read(descriptor_, &piece, piece.size()));
        if (count == 0) break;
        if (count < 0) throwFileError(path_);
        append(contents, ByteView(piece).first(static_cast<std::size_t>(count)));
    }
    return contents;
}

void File::write(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::write(descriptor_, bytes.data(), bytes.size()));
        if (count < 0) throwFileError(path_);
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

void File::close() {
    // The descriptor is given up before the result is known, so that the destructor does not close
    // it a second time when this throws.
    if (::close(std::exchange(descriptor_, kClosed)) != 0) throwFileError(path_);
}

Bytes readFile(const std::string& path) {
    return File(path, O_RDONLY).readToEnd();
}

void writeFile(const std::string& path, ByteView bytes) {
    File file(path, O_WRONLY | O_CREAT | O_TRUNC);
    file.write(bytes);
    file.close();
}

MappedFile::MappedFile(const std::string& path) : file_(path, O_RDONLY) {
    File& file = file_;
    struct stat status {};
    if (::fstat(file.descriptor(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        // Taken before mapping, so that a change made in between counts as one.
        mapped_ = stampOf(file.descriptor());
        handleBusErrors();
        void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
        if (start != MAP_FAILED) mapping_ = {static_cast<std::uint8_t*>(start), size};
        // A mapping that a bus error could not be told of would end the program.
        if (!mapping_.empty() && (slot_ = takeSlot(mapping_)) < 0) {
            ::munmap(mapping_.data(), mapping_.size());
            mapping_ = {};
        }
    }
    if (mapping_.empty()) {
        copy_ = file.readToEnd();
        file_.close();
    }
}

MappedFile::~MappedFile() {
    if (mapping_.empty()) return;
    MappingSlot& slot = mappingSlots[slot_];
    // The start goes first, to hide the slot from the handler; a zero size then frees it. The
    // other way round, this store could wipe the start of a new owner.
    slot.start.store(0);
    slot.size.store(0);
    ::munmap(mapping_.data(), mapping_.size());
}

const std::atomic<bool>& MappedFile::cut() const {
    return slot_ < 0 ? kNeverCut : mappingSlots[slot_].cut;
}

bool MappedFile::changed() const {
    return !mapping_.empty() && stampOf(file_.descriptor()) != mapped_;
}

MappedFile::Stamp MappedFile::stampOf(int descriptor) {
    constexpr std::int64_t kNanoseconds = 1'000'000'000;
    struct stat status {};
    // No file has a negative size, so a failed query differs from a stamp that was read.
    if (::fstat(descriptor, &status) != 0) return {-1, -1, -1};
    const auto nanoseconds = [](const timespec& time) {
        return static_cast<std::int64_t>(time.tv_sec) * kNanoseconds + time.tv_nsec;
    };
    return {status.st_size, nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

}  // namespace tabulon
