#include "winsys/dosbox/dos_boxes.h"

#include "winsys/dos/interrupt_chain.h"
#include "winsys/kernel/modules/module_name.h"
#include "winsys/kernel/programs/program_launcher.h"
#include "winsys/kernel/tasks/scheduler.h"

namespace winsys::dosbox {

namespace {
constexpr std::uint8_t kStoreKeystroke = 0x05;
}

DosBoxes::DosBoxes(user::WindowSystem& windows, programs::ProgramLauncher& launcher, dos::InterruptChain& interrupts)
    : windows_(windows), launcher_(launcher), interrupts_(interrupts) {
    launcher_.set_terminal_host(this);
    windows_.add_host_source(this);
    interrupts_.set_bios_keyboard([this](crt::REGS& registers) { return bios_keyboard(registers); });
}

DosBoxes::~DosBoxes() {
    interrupts_.set_bios_keyboard({});
    windows_.remove_host_source(this);
    launcher_.set_terminal_host(nullptr);
}

bool DosBoxes::show(HINSTANCE instance, const std::string& file_name, programs::PseudoTerminal terminal,
                    UINT show_command) {
    auto box = std::make_unique<DosBox>(*this, instance, file_name, std::move(terminal));
    DosBox* kept = box.get();
    boxes_.push_back(std::move(box));
    tasks_.push_back(0);
    kernel::TaskSpec start;
    start.name = modules::upper_name(file_name.substr(file_name.find_last_of("\\:") + 1));
    start.instance = instance;
    start.show_command = show_command;
    start.prepare = [this, instance](kernel::Task& task) {
        launcher_.bind_dos_program(instance, task.handle());
    };
    start.entry = [kept, show_command](kernel::Task&) { return kept->run(show_command); };
    auto started = windows_.scheduler().start(std::move(start));
    if (!started) {
        boxes_.pop_back();
        tasks_.pop_back();
        return false;
    }
    tasks_.back() = *started;
    return true;
}

void DosBoxes::take_host_input() {
    for (std::size_t i = 0; i < boxes_.size();) {
        DosBox& box = *boxes_[i];
        // A box whose window has gone and whose task has ended is done with.
        if (box.gone() && (tasks_[i] == 0 || !windows_.scheduler().is_task(tasks_[i]))) {
            boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
            tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!box.gone()) box.take_output();
        ++i;
    }
}

bool DosBoxes::settled() const {
    for (const auto& box : boxes_)
        if (!box->settled()) return false;
    return true;
}

const DosBox* DosBoxes::find(HINSTANCE instance) const {
    for (const auto& box : boxes_)
        if (box->instance() == instance && !box->gone()) return box.get();
    return nullptr;
}

const DosBox* DosBoxes::find_window(HWND window) const {
    for (const auto& box : boxes_)
        if (box->window() == window && !box->gone()) return box.get();
    return nullptr;
}

DosBox* DosBoxes::keyboard_owner() {
    for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it)
        if (!(*it)->gone()) return it->get();
    return nullptr;
}

bool DosBoxes::passes_keys() const { return interrupts_.has_resident(); }

void DosBoxes::tick(DosBox&) { interrupts_.timer_tick(); }

void DosBoxes::window_gone(DosBox& box) {
    // Was it the box started last? Then what was passed to it is dropped.
    DosBox* owner = nullptr;
    for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it) {
        if (it->get() == &box || !(*it)->gone()) {
            owner = it->get();
            break;
        }
    }
    if (owner == &box) interrupts_.keyboard_owner_ended();
}

bool DosBoxes::bios_keyboard(crt::REGS& registers) {
    if (registers.h.ah != kStoreKeystroke) return false;
    DosBox* owner = keyboard_owner();
    // AL 0: stored; 1: the buffer is full (no box takes keys).
    registers.h.al = owner != nullptr && owner->store_keystroke(registers.h.ch, registers.h.cl) ? 0 : 1;
    return true;
}

} // namespace winsys::dosbox
