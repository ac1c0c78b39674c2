// Fault injection for tests: the DOS layer and the allocators ask the injector
// before each operation of a kind, and an armed plan makes the N-th such
// operation fail with a chosen error, write short, or end the process on the
// spot (for crash-safety tests, run in a child process).
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace winsys {

enum class FaultOp : std::uint32_t {
    create = 1u << 0,         // creating a file (create, create-new, temp file)
    open = 1u << 1,           // opening an existing file
    write = 1u << 2,          // each write call
    rename = 1u << 3,         // rename and atomic replace
    remove = 1u << 4,         // deleting a file
    set_attributes = 1u << 5, // changing attributes or dates
    make_directory = 1u << 6,
    remove_directory = 1u << 7,
    allocation = 1u << 8,     // local and global memory
};

using FaultOpMask = std::uint32_t;
constexpr FaultOpMask operator|(FaultOp a, FaultOp b) {
    return static_cast<FaultOpMask>(a) | static_cast<FaultOpMask>(b);
}
constexpr FaultOpMask operator|(FaultOpMask a, FaultOp b) { return a | static_cast<FaultOpMask>(b); }
constexpr FaultOpMask mask_of(FaultOp op) { return static_cast<FaultOpMask>(op); }
constexpr FaultOpMask kFileMutations = FaultOp::create | FaultOp::write | FaultOp::rename |
                                       FaultOp::remove | FaultOp::set_attributes |
                                       FaultOp::make_directory | FaultOp::remove_directory;

enum class FaultAction {
    fail,          // the operation fails with `error` and does nothing
    short_write,   // a write stores only `short_bytes` bytes (other kinds: fail)
    end_process,   // the process ends at once, before the operation (like a power cut)
};

struct FaultPlan {
    FaultOpMask ops = 0;  // which kinds count
    int nth = 1;          // the N-th counted operation (1-based) is hit
    FaultAction action = FaultAction::fail;
    std::uint16_t error = 5; // DOS extended error for `fail` (5 = access denied)
    std::size_t short_bytes = 0;
    bool repeat = false;  // hit every counted operation from the N-th on
};

// What the caller must do with the operation it is about to perform.
struct Fault {
    FaultAction action;
    std::uint16_t error;
    std::size_t short_bytes;
};

class FaultInjector {
  public:
    void arm(const FaultPlan& plan);
    void disarm();

    // Called before each operation of kind `op`. Ends the process itself for
    // end_process; otherwise returns the fault to apply, if any.
    std::optional<Fault> check(FaultOp op);

    // Operations of the plan's kinds seen since arm(): lets a test step N
    // from 1 until the operation under test completes without being hit.
    int counted() const;
    bool hit() const;

    // Arms a plan from text "OPS:N:ACTION[:ERROR]", OPS a '+'-joined list of
    // create, open, write, rename, remove, attributes, mkdir, rmdir, alloc or
    // files (every file mutation); ACTION fail, short or exit. For child host
    // processes, which get the text from their parent. False when malformed.
    bool arm_from_text(const std::string& text);

  private:
    mutable std::mutex mutex_;
    std::optional<FaultPlan> plan_;
    int counted_ = 0;
    bool hit_ = false;
};

// Exit status of a process ended by an end_process fault.
constexpr int kFaultExitStatus = 86;

} // namespace winsys
