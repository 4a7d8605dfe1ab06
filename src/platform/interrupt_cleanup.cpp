// The list of temporary files to remove on an interrupt, the same on every
// system. It is a fixed table of slots, each claimed and released with atomic
// operations only, so that a signal handler may read it at any moment.
#include "platform/interrupt_cleanup.h"

#include <array>
#include <atomic>
#include <cstring>

namespace kolvari {
namespace {

enum SlotState : int {
    kFree,
    kFilling,     // being remembered: the path is not complete yet
    kRemembered,
    kRemoving,    // taken by the interrupt handler: never reused
};

// Files written at once: a report and a few pictures.
constexpr std::size_t kSlots = 16;
// Longer paths are not remembered (PATH_MAX on Linux).
constexpr std::size_t kLongestPath = 4095;

struct Slot {
    std::atomic<int> state {kFree};
    char path[kLongestPath + 1] = {};
};

std::array<Slot, kSlots> slots;

static_assert(std::atomic<int>::is_always_lock_free, "the handler may only use lock-free atomics");

}  // namespace

int RememberTemporaryFile(const std::string& path) noexcept {
    if (path.empty() || path.size() > kLongestPath) {
        return -1;
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (slots[i].state.compare_exchange_strong(expected, kFilling)) {
            std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
            slots[i].state.store(kRemembered);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ForgetTemporaryFile(int remembered) noexcept {
    if (remembered < 0 || static_cast<std::size_t>(remembered) >= kSlots) {
        return;
    }
    // A slot the handler took stays taken: the process is ending.
    int expected = kRemembered;
    slots[static_cast<std::size_t>(remembered)].state.compare_exchange_strong(expected, kFree);
}

void RemoveRememberedTemporaryFiles(void (*remove)(const char* path) noexcept) noexcept {
    for (Slot& slot : slots) {
        int expected = kRemembered;
        if (slot.state.compare_exchange_strong(expected, kRemoving)) {
            remove(slot.path);
        }
    }
}

}  // namespace kolvari
