/*
 * Counts the operations reported to check() against one armed plan and decides which of them are
 * hit. The plan, the count and the hit flag change together under one mutex, so a plan can be
 * replaced while other threads report operations. arm_from_text() only parses; it hands the
 * finished plan to arm().
 */
#include "winsys/base/faults/fault_injector.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace winsys {

void FaultInjector::arm(const FaultPlan& plan) {
    std::lock_guard lock(mutex_);
    plan_ = plan;
    counted_ = 0;
    hit_ = false;
}

void FaultInjector::disarm() {
    std::lock_guard lock(mutex_);
    plan_.reset();
    counted_ = 0;
    hit_ = false;
}

// Only operations of the plan's kinds are counted, and counting goes on after a hit. With nth 3, a
// plan without repeat hits the third alone; with repeat it hits the third, the fourth and so on.
std::optional<Fault> FaultInjector::check(FaultOp op) {
    std::lock_guard lock(mutex_);
    if (!plan_ || (plan_->ops & mask_of(op)) == 0) return std::nullopt;
    ++counted_;
    bool due = plan_->repeat ? counted_ >= plan_->nth : counted_ == plan_->nth;
    if (!due) return std::nullopt;
    hit_ = true;
    // _exit skips destructors, atexit handlers and stdio flushing, so buffered output is lost as
    // in a crash.
    if (plan_->action == FaultAction::end_process) _exit(kFaultExitStatus);
    FaultAction action = plan_->action;
    if (action == FaultAction::short_write && op != FaultOp::write) action = FaultAction::fail;
    return Fault{action, plan_->error, plan_->short_bytes};
}

int FaultInjector::counted() const {
    std::lock_guard lock(mutex_);
    return counted_;
}

bool FaultInjector::hit() const {
    std::lock_guard lock(mutex_);
    return hit_;
}

// "write+rename:3:fail:112" gives ops 4 | 8 = 12, nth 3 and error 112. Malformed text returns
// before arm(), which leaves the current plan and count as they were.
bool FaultInjector::arm_from_text(const std::string& text) {
    std::vector<std::string> fields;
    std::stringstream stream(text);
    for (std::string field; std::getline(stream, field, ':');) fields.push_back(field);
    if (fields.size() < 3 || fields.size() > 4) return false;

    FaultPlan plan;
    std::stringstream ops(fields[0]);
    for (std::string name; std::getline(ops, name, '+');) {
        if (name == "create") plan.ops |= mask_of(FaultOp::create);
        else if (name == "open") plan.ops |= mask_of(FaultOp::open);
        else if (name == "write") plan.ops |= mask_of(FaultOp::write);
        else if (name == "rename") plan.ops |= mask_of(FaultOp::rename);
        else if (name == "remove") plan.ops |= mask_of(FaultOp::remove);
        else if (name == "attributes") plan.ops |= mask_of(FaultOp::set_attributes);
        else if (name == "mkdir") plan.ops |= mask_of(FaultOp::make_directory);
        else if (name == "rmdir") plan.ops |= mask_of(FaultOp::remove_directory);
        else if (name == "alloc") plan.ops |= mask_of(FaultOp::allocation);
        else if (name == "files") plan.ops |= kFileMutations;
        else return false;
    }
    char* end = nullptr;
    long nth = std::strtol(fields[1].c_str(), &end, 10);
    if (*end != '\0' || nth < 1) return false;
    plan.nth = static_cast<int>(nth);
    if (fields[2] == "fail") plan.action = FaultAction::fail;
    else if (fields[2] == "short") plan.action = FaultAction::short_write;
    else if (fields[2] == "exit") plan.action = FaultAction::end_process;
    else return false;
    if (fields.size() == 4) {
        long error = std::strtol(fields[3].c_str(), &end, 10);
        if (*end != '\0' || error < 0 || error > 0xFFFF) return false;
        plan.error = static_cast<std::uint16_t>(error);
    }
    // arm() locks the mutex itself and std::mutex is not recursive, so it must not be held here.
    arm(plan);
    return true;
}

} // namespace winsys
