// The command syntax as tables: what each construct expands to, the key
// records it makes, and each fault with its message and position, through
// both expansion and the check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/kestpars/command_expansion.h"
#include "outside/kestpars/parser_messages.h"
#include "outside/kestpars/typed_characters.h"

namespace ordano::outside::kestpars {
namespace {

using Records = std::vector<BYTE>;

KeyTableLoader small_table() {
    return [] { return parse_key_table("Enter = 0D, 1C\nEnd = 23, 4F\nEsc = 1B, 01\nAlt = 12, 38\nF1 = 70, 3B\n"); };
}
KeyTableLoader missing_table() {
    return [] { return winsys::Result<KeyTable, WORD>(winsys::fail(kKeyTableMissing)); };
}

const CommandContext kDocs{"C:\\DOCS", {"A.TXT", "B.TXT"}};

struct Asked {
    std::vector<std::string> prompts;
    std::vector<std::optional<std::string>> answers; // given in order; nullopt cancels
    PromptAsker asker() {
        return [this](std::string_view prompt) -> std::optional<std::string> {
            prompts.emplace_back(prompt);
            if (answers.empty()) return std::string("answer");
            auto next = answers.front();
            answers.erase(answers.begin());
            return next;
        };
    }
};

Expansion expand_ok(std::string_view command, const CommandContext& context = kDocs, Asked* asked = nullptr,
                    BufferLimits limits = {}) {
    Asked fallback;
    Asked& a = asked != nullptr ? *asked : fallback;
    auto result = expand_command(command, context, a.asker(), small_table(), limits);
    EXPECT_TRUE(result) << command << ": " << (result ? 0 : result.error().message) << " at "
                        << (result ? 0 : result.error().position);
    return result ? *result : Expansion{};
}

TEST(CommandExpansion, PlaceholdersAndEscapesInTheCommand) {
    struct Case {
        const char* command;
        CommandContext context;
        const char* expanded;
        FilePlacement placement;
    };
    const Case cases[] = {
        {"edit $F", kDocs, "edit C:\\DOCS\\A.TXT C:\\DOCS\\B.TXT", FilePlacement::placed},
        {"edit $N", kDocs, "edit A.TXT B.TXT", FilePlacement::placed},
        {"edit /d:$D $n", kDocs, "edit /d:C:\\DOCS A.TXT B.TXT", FilePlacement::placed},
        {"edit $f", CommandContext{"C:\\", {"ROOT.TXT"}}, "edit C:\\ROOT.TXT", FilePlacement::placed},
        {"edit $F", CommandContext{"C:\\DOCS", {}}, "edit", FilePlacement::placed},
        {"edit", kDocs, "edit", FilePlacement::caller_appends},
        {"price $$5 $? ${x$}", kDocs, "price $5 ? {x}", FilePlacement::caller_appends},
        {"braces {stay} here", kDocs, "braces {stay} here", FilePlacement::caller_appends},
        {"notepad $K{End}", kDocs, "notepad", FilePlacement::caller_appends},
        {"", kDocs, "", FilePlacement::caller_appends},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Expansion e = expand_ok(c.command, c.context);
        EXPECT_EQ(e.command, c.expanded);
        EXPECT_EQ(e.placement, c.placement);
    }
}

TEST(CommandExpansion, KeysBecomeRecordsAsTheHookLibraryReadsThem) {
    struct Case {
        const char* command;
        Records keys;
    };
    const BYTE vk = kKeyVirtual;
    const Case cases[] = {
        {"p $Kab", {0x1E, 'a', 0, 0x30, 'b', 0}},
        {"p $KAB", {0x1E, 'A', 0, 0x30, 'B', 0}},
        {"p $K1 ", {0x02, '1', 0, 0x39, ' ', 0}},
        {"p $K{Ctrl+End}", {0x4F, 0x23, static_cast<BYTE>(kKeyCtrl | vk)}},
        {"p $K{Alt+F}", {0x21, 'F', static_cast<BYTE>(kKeyAlt | vk)}},
        {"p $K{alt+f}", {0x21, 'F', static_cast<BYTE>(kKeyAlt | vk)}},
        {"p $K{Shift+Ctrl+Alt+F1}", {0x3B, 0x70, static_cast<BYTE>(kKeyShift | kKeyCtrl | kKeyAlt | vk)}},
        {"p $K{Alt}", {0x38, 18, vk}},
        {"p $K{enter 3}", {0x1C, 0x0D, vk, 0x1C, 0x0D, vk, 0x1C, 0x0D, vk}},
        {"p $K{Pause}x{Pause 2}", {0, kPauseUnitKey, 0, 0x2D, 'x', 0, 0, kPauseUnitKey, 0, 0, kPauseUnitKey, 0}},
        {"p $K$$$?${$}", {0x05, '$', 0, 0x35, '?', 0, 0x1A, '{', 0, 0x1B, '}', 0}},
        // A character no key types is never taken for a pause.
        {"p $K\xFF\xE9", {kNoKey, 0xFF, 0, kNoKey, 0xE9, 0}},
        {"p $K", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Expansion e = expand_ok(c.command);
        EXPECT_EQ(e.command, "p");
        EXPECT_EQ(e.keys, c.keys);
    }
}

TEST(CommandExpansion, DelayAndSlowAtTheStartOfTheKeys) {
    Expansion e = expand_ok("p $K{Delay 5}{Slow}x");
    EXPECT_EQ(e.delay_seconds, 5);
    EXPECT_TRUE(e.slow);
    EXPECT_EQ(e.keys, (Records{0x2D, 'x', 0}));
    Expansion plain = expand_ok("p $K{Delay 0}x");
    EXPECT_EQ(plain.delay_seconds, 0);
    EXPECT_FALSE(plain.slow);
    EXPECT_EQ(expand_ok("p $K{Delay 60}").delay_seconds, 60);
}

TEST(CommandExpansion, PromptsAreAskedInOrderAndTheirAnswersTakenLiterally) {
    Asked asked;
    asked.answers = {std::string("$F ?x? {End}"), std::string("hi")};
    Expansion e = expand_ok("edit ?File to edit? $K?Greeting $$1$??{Enter}", kDocs, &asked);
    EXPECT_EQ(asked.prompts, (std::vector<std::string>{"File to edit", "Greeting $1?"}));
    EXPECT_EQ(e.command, "edit $F ?x? {End}");
    EXPECT_EQ(e.placement, FilePlacement::caller_appends) << "an answer is never a placeholder";
    EXPECT_EQ(e.keys, (Records{0x23, 'h', 0, 0x17, 'i', 0, 0x1C, 0x0D, kKeyVirtual}));

    Asked names;
    Expansion typed = expand_ok("edit $K$N", kDocs, &names);
    EXPECT_EQ(typed.placement, FilePlacement::placed);
    EXPECT_EQ(typed.keys.size(), std::string("A.TXT B.TXT").size() * kKeyRecordBytes);
}

TEST(CommandExpansion, CancellingAPromptStopsWithNothingElse) {
    Asked asked;
    asked.answers = {std::nullopt};
    auto e = expand_command("edit ?First? ?Second? $Kxyz", kDocs, asked.asker(), small_table());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->placement, FilePlacement::cancelled);
    EXPECT_EQ(e->command, "");
    EXPECT_TRUE(e->keys.empty());
    EXPECT_EQ(asked.prompts.size(), 1u);
}

TEST(CommandExpansion, EachFaultHasItsMessageAndPosition) {
    struct Case {
        std::string command;
        WORD message;
        WORD position;
    };
    const std::string prompt64(64, 'p');
    const std::vector<Case> cases = {
        {"edit $X", kSyntaxError, 5},
        {"edit $", kSyntaxError, 5},
        {"edit ?Name", kSyntaxError, 5},
        {"edit ??", kSyntaxError, 5},
        {"edit ?a$b?", kSyntaxError, 7},
        {"edit ?" + prompt64 + "p?", kPromptTooLong, 5},
        {"a $K{End", kSyntaxError, 4},
        {"a $K}", kSyntaxError, 4},
        {"a $K{}", kSyntaxError, 5},
        {"a $K{x{End}", kSyntaxError, 4},
        {"a $Kx$K", kSyntaxError, 5},
        {"a $K{Foo}", kUnknownKeyName, 5},
        {"a $K{Ctrl+Foo}", kUnknownKeyName, 10},
        {"a $K{Hyper+End}", kUnknownKeyName, 5},
        {"a $K{Ctrl+}", kBadKeyValue, 10},
        {"a $K{+End}", kBadKeyValue, 5},
        {"a $K{Ctrl+Ctrl+X}", kBadKeyValue, 10},
        {"a $K{End 0}", kBadKeyValue, 9},
        {"a $K{End 100}", kBadKeyValue, 9},
        {"a $K{End x}", kBadKeyValue, 9},
        {"a $K{End }", kBadKeyValue, 9},
        {"a $K{End  2}", kBadKeyValue, 9},
        {"a $K{Pause 0}", kBadKeyValue, 11},
        {"a $K{Ctrl+Pause}", kBadKeyValue, 5},
        {"a $K{Delay 61}", kBadKeyValue, 11},
        {"a $K{Delay}", kBadKeyValue, 5},
        {"a $K{Slow 2}", kBadKeyValue, 10},
        {"a $K{Alt+Slow}", kBadKeyValue, 5},
        {"a $Kx{Delay 5}", kSyntaxError, 5},
        {"a $K{Pause}{Slow}", kSyntaxError, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Asked asked;
        auto expanded = expand_command(c.command, kDocs, asked.asker(), small_table());
        ASSERT_FALSE(expanded);
        EXPECT_EQ(expanded.error().message, c.message);
        EXPECT_EQ(expanded.error().position, c.position);
        auto checked = check_command(c.command, small_table());
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().message, c.message);
        EXPECT_EQ(checked.error().position, c.position);
    }
    EXPECT_TRUE(check_command("edit ?" + prompt64 + "? $K{Ctrl+End}{End 99}{Pause 99}", small_table()));
}

TEST(CommandExpansion, TheKeyTableIsReadOnlyForCommandsWithKeys) {
    Asked asked;
    EXPECT_TRUE(expand_command("edit $F ?Name?", kDocs, asked.asker(), missing_table()));
    EXPECT_TRUE(check_command("edit $F", missing_table()));
    for (const char* command : {"edit $Kx", "edit $K"}) {
        auto e = expand_command(command, kDocs, asked.asker(), missing_table());
        ASSERT_FALSE(e);
        EXPECT_EQ(e.error().message, kKeyTableMissing);
        EXPECT_EQ(e.error().position, 5);
    }
    auto empty = check_command("x $K", [] { return parse_key_table(""); });
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().message, kKeyTableEmpty);
}

TEST(CommandExpansion, LimitsOfTheBuffers) {
    Asked asked;
    // A thousand records fit; one more is too many keys.
    EXPECT_EQ(expand_ok("p $K{End 99}" + std::string(901, 'x')).keys.size(), 3000u);
    auto many = expand_command("p $K{End 99}" + std::string(902, 'x'), kDocs, asked.asker(), small_table());
    ASSERT_FALSE(many);
    EXPECT_EQ(many.error().message, kTooManyKeys);
    EXPECT_EQ(many.error().position, 12 + 901);

    // A smaller key buffer passed is too long, not too many keys.
    auto small = expand_command("p $Kabcdef", kDocs, asked.asker(), small_table(), {1000, 15});
    ASSERT_FALSE(small);
    EXPECT_EQ(small.error().message, kCommandTooLong);
    EXPECT_EQ(small.error().position, 9);

    // The command with its NUL must fit the command buffer, given and expanded.
    EXPECT_TRUE(expand_command(std::string(999, 'c'), kDocs, asked.asker(), small_table()));
    auto given = expand_command(std::string(1000, 'c'), kDocs, asked.asker(), small_table());
    ASSERT_FALSE(given);
    EXPECT_EQ(given.error().message, kCommandTooLong);
    auto grown = expand_command("edit $F", kDocs, asked.asker(), small_table(), {20, 3000});
    ASSERT_FALSE(grown);
    EXPECT_EQ(grown.error().message, kCommandTooLong);
    EXPECT_EQ(grown.error().position, 5);
}

TEST(CommandExpansion, WorkingDirectoryFromDriveAndDirectory) {
    EXPECT_EQ(working_directory("C:", "\\DOCS"), "C:\\DOCS");
    EXPECT_EQ(working_directory("C:", "\\DOCS\\"), "C:\\DOCS");
    EXPECT_EQ(working_directory("C:", "DOCS"), "C:\\DOCS");
    EXPECT_EQ(working_directory("C:", "\\"), "C:\\");
    EXPECT_EQ(working_directory("C:", ""), "C:\\");
}

} // namespace
} // namespace ordano::outside::kestpars
