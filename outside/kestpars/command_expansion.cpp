#include "outside/kestpars/command_expansion.h"

#include <algorithm>
#include <cctype>

#include "outside/kestpars/parser_messages.h"
#include "outside/kestpars/typed_characters.h"

namespace ordano::outside::kestpars {

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One command, read once from left to right. In the command part, text goes
// to the expanded command; after $K it becomes key records.
class Parser {
  public:
    Parser(std::string_view in, const CommandContext* context, const PromptAsker* ask,
           const KeyTableLoader& load_keys, BufferLimits limits)
        : in_(in), context_(context), ask_(ask), load_keys_(load_keys), limits_(limits) {}

    winsys::Result<Expansion, ParseFault> run() {
        if (in_.size() + 1 > limits_.command_bytes) return fault(kCommandTooLong, limits_.command_bytes - 1);
        while (i_ < in_.size() && !fault_ && !cancelled_) step();
        if (fault_) return winsys::fail(*fault_);
        if (cancelled_) {
            Expansion cancelled;
            cancelled.placement = FilePlacement::cancelled;
            return cancelled;
        }
        // The keys' blank separator is not the program's.
        while (!out_.command.empty() && out_.command.back() == ' ') out_.command.pop_back();
        return std::move(out_);
    }

  private:
    winsys::Failure<ParseFault> fault(WORD message, std::size_t at) {
        if (!fault_) fault_ = ParseFault{message, static_cast<WORD>(std::min<std::size_t>(at, 0xFFFF))};
        return winsys::fail(*fault_);
    }
    void fail_at(WORD message, std::size_t at) { (void)fault(message, at); }

    void step() {
        const char c = in_[i_];
        if (c == '$') return escape();
        if (c == '?') return prompt();
        if (in_keys_ && c == '{') return braced();
        if (in_keys_ && c == '}') return fail_at(kSyntaxError, i_);
        emit_text(std::string_view(&in_[i_], 1), i_);
        ++i_;
    }

    void escape() {
        const std::size_t at = i_;
        if (at + 1 >= in_.size()) return fail_at(kSyntaxError, at);
        const char next = in_[at + 1];
        i_ += 2;
        switch (upper(next)) {
        case '$':
        case '?':
        case '{':
        case '}': return emit_text(std::string_view(&in_[at + 1], 1), at);
        case 'F': return placeholder(files_text(true), at);
        case 'N': return placeholder(files_text(false), at);
        case 'D': return placeholder(context_ != nullptr ? context_->directory : std::string(), at);
        case 'K': return start_keys(at);
        default: return fail_at(kSyntaxError, at);
        }
    }

    void placeholder(const std::string& text, std::size_t at) {
        out_.placement = FilePlacement::placed;
        emit_text(text, at);
    }

    std::string files_text(bool with_directory) const {
        std::string text;
        if (context_ == nullptr) return text;
        for (const std::string& name : context_->files) {
            if (!text.empty()) text += ' ';
            if (with_directory) {
                text += context_->directory;
                if (text.empty() || text.back() != '\\') text += '\\';
            }
            text += name;
        }
        return text;
    }

    void start_keys(std::size_t at) {
        if (in_keys_) return fail_at(kSyntaxError, at);
        in_keys_ = true;
        auto table = load_keys_();
        if (!table) return fail_at(table.error(), at);
        table_ = std::move(*table);
    }

    // ?Text? : the text up to the next '?' ("$?" and "$$" stand for the
    // characters), asked in a dialog; the answer goes in as it stands.
    void prompt() {
        const std::size_t at = i_;
        std::string text;
        std::size_t j = at + 1;
        for (;; ++j) {
            if (j >= in_.size()) return fail_at(kSyntaxError, at);
            if (in_[j] == '?') break;
            if (in_[j] == '$') {
                if (j + 1 >= in_.size() || (in_[j + 1] != '?' && in_[j + 1] != '$')) return fail_at(kSyntaxError, j);
                ++j;
            }
            text += in_[j];
        }
        if (text.empty()) return fail_at(kSyntaxError, at);
        if (text.size() > kMaxPromptLength) return fail_at(kPromptTooLong, at);
        i_ = j + 1;
        if (ask_ == nullptr) return note_key_item();
        std::optional<std::string> answer = (*ask_)(text);
        if (!answer) {
            cancelled_ = true;
            return;
        }
        emit_text(*answer, at);
        note_key_item();
    }

    // {[Shift+][Ctrl+][Alt+]Name[ n]}, {Pause[ n]}, and at the start of the
    // keys {Delay n} and {Slow}.
    void braced() {
        const std::size_t at = i_;
        const std::size_t close = in_.find('}', at + 1);
        if (close == std::string_view::npos) return fail_at(kSyntaxError, at);
        const std::string_view inside = in_.substr(at + 1, close - at - 1);
        if (inside.find('{') != std::string_view::npos) return fail_at(kSyntaxError, at);
        i_ = close + 1;

        const std::size_t blank = inside.find(' ');
        const std::string_view head = inside.substr(0, blank);
        std::optional<int> count;
        if (blank != std::string_view::npos) {
            const std::string_view number = inside.substr(blank + 1);
            if (!all_digits(number) || number.size() > 3) return fail_at(kBadKeyValue, at + 1 + blank + 1);
            count = std::stoi(std::string(number));
        }
        const std::size_t count_at = at + 1 + (blank == std::string_view::npos ? 0 : blank + 1);

        BYTE modifiers = 0;
        std::size_t part_start = 0;
        std::string_view name;
        for (;;) {
            const std::size_t plus = head.find('+', part_start);
            const std::string_view part = head.substr(part_start, plus == std::string_view::npos ? plus : plus - part_start);
            if (plus == std::string_view::npos) {
                name = part;
                break;
            }
            const BYTE bit = same_name(part, "Shift") ? kKeyShift
                             : same_name(part, "Ctrl") ? kKeyCtrl
                             : same_name(part, "Alt")  ? kKeyAlt
                                                       : 0;
            if (bit == 0) return fail_at(part.empty() ? kBadKeyValue : kUnknownKeyName, at + 1 + part_start);
            if ((modifiers & bit) != 0) return fail_at(kBadKeyValue, at + 1 + part_start);
            modifiers |= bit;
            part_start = plus + 1;
        }
        const std::size_t name_at = at + 1 + part_start;
        if (name.empty()) return fail_at(modifiers != 0 ? kBadKeyValue : kSyntaxError, name_at);

        if (same_name(name, "Delay") || same_name(name, "Slow")) {
            if (key_items_ != 0) return fail_at(kSyntaxError, at);
            if (modifiers != 0) return fail_at(kBadKeyValue, at + 1);
            if (same_name(name, "Slow")) {
                if (count) return fail_at(kBadKeyValue, count_at);
                out_.slow = true;
                return;
            }
            if (!count || *count > kMaxDelaySeconds) return fail_at(kBadKeyValue, count ? count_at : name_at);
            out_.delay_seconds = static_cast<WORD>(*count);
            return;
        }
        const int times = count.value_or(1);
        if (times < 1 || times > kMaxRepeat) return fail_at(kBadKeyValue, count_at);
        note_key_item();
        if (same_name(name, "Pause")) {
            if (modifiers != 0) return fail_at(kBadKeyValue, at + 1);
            for (int n = 0; n < times && !fault_; ++n) add_record(0, kPauseUnitKey, 0, at);
            return;
        }
        BYTE vk = 0;
        BYTE scan = 0;
        if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) &&
            static_cast<unsigned char>(name[0]) < 0x80) {
            vk = static_cast<BYTE>(upper(name[0]));
            scan = scan_code_of(name[0]);
        } else if (const NamedKey* key = table_.find(name)) {
            vk = key->virtual_key;
            scan = key->scan_code;
        } else {
            return fail_at(kUnknownKeyName, name_at);
        }
        for (int n = 0; n < times && !fault_; ++n)
            add_record(scan, vk, static_cast<BYTE>(modifiers | kKeyVirtual), at);
    }

    void emit_text(std::string_view text, std::size_t at) {
        if (!in_keys_) {
            if (out_.command.size() + text.size() + 1 > limits_.command_bytes) return fail_at(kCommandTooLong, at);
            out_.command.append(text);
            return;
        }
        note_key_item();
        for (char c : text) {
            if (fault_) return;
            add_record(scan_code_of(c), static_cast<BYTE>(c), 0, at);
        }
    }

    void note_key_item() {
        if (in_keys_) ++key_items_;
    }

    void add_record(BYTE first, BYTE second, BYTE modifiers, std::size_t at) {
        if (out_.keys.size() / kKeyRecordBytes >= kMaxKeyRecords) return fail_at(kTooManyKeys, at);
        if (out_.keys.size() + kKeyRecordBytes > limits_.key_bytes) return fail_at(kCommandTooLong, at);
        out_.keys.insert(out_.keys.end(), {first, second, modifiers});
    }

    std::string_view in_;
    const CommandContext* context_;
    const PromptAsker* ask_;
    const KeyTableLoader& load_keys_;
    BufferLimits limits_;

    std::size_t i_ = 0;
    bool in_keys_ = false;
    std::size_t key_items_ = 0; // what came after $K so far
    KeyTable table_;
    Expansion out_;
    std::optional<ParseFault> fault_;
    bool cancelled_ = false;
};

} // namespace

winsys::Result<Expansion, ParseFault> expand_command(std::string_view command, const CommandContext& context,
                                                     const PromptAsker& ask, const KeyTableLoader& load_keys,
                                                     BufferLimits limits) {
    return Parser(command, &context, &ask, load_keys, limits).run();
}

winsys::Status<ParseFault> check_command(std::string_view command, const KeyTableLoader& load_keys,
                                         BufferLimits limits) {
    auto result = Parser(command, nullptr, nullptr, load_keys, limits).run();
    if (!result) return winsys::fail(result.error());
    return {};
}

std::string working_directory(std::string_view drive, std::string_view directory) {
    std::string path(drive);
    if (directory.empty() || directory.front() != '\\') path += '\\';
    path.append(directory);
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

} // namespace ordano::outside::kestpars
