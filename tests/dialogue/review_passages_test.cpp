/*
 * Checks dialogue::review_passages, which splits a script into passages at blank lines and refuses
 * scripts that are too long or hold too many passages. The table test runs each script through the
 * function and compares the passage texts, with texts_of also requiring every passage to be marked
 * include. The limit test builds scripts of N paragraphs with paragraphs() and probes both sides
 * of the 256-passage and 1,000,000-character bounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue/review_passages.hpp"

namespace {

using dialogue::DialoguePassage;
using Texts = std::vector<std::string>;

// Reduces passages to their texts so a whole result compares in one EXPECT_EQ; a passage that
// fails the include check still gives its text, so the text comparison still runs.
Texts texts_of(const std::vector<DialoguePassage>& passages) {
    Texts texts;
    for (const DialoguePassage& passage : passages) {
        EXPECT_TRUE(passage.include);
        texts.push_back(passage.text);
    }
    return texts;
}

TEST(ReviewPassages, SplitsAtBlankLines) {
    struct Case {
        const char* what;
        std::string script;
        Texts expected;
    };
    // A line counts as blank when it holds only white space, including CR, tab, U+00A0 and U+3000;
    // a run of blank lines makes one break. Text inside a passage keeps its inner CRLFs and its
    // edge spaces. An empty or all-blank script still yields one empty passage, not none.
    const std::vector<Case> cases{
        {"two paragraphs", "MIRA: Hello.\n\nJON: Hi.", {"MIRA: Hello.", "JON: Hi."}},
        {"three blank CRLF lines", "MIRA: Hello.\r\n\r\n \t\r\n\r\nJON: Hi.\r\n", {"MIRA: Hello.", "JON: Hi."}},
        {"adjacent lines stay together", "MIRA: Wait.\nShe turns.\n", {"MIRA: Wait.\nShe turns."}},
        {"CRLF inside a passage stays", "One\r\nTwo\r\n", {"One\r\nTwo"}},
        {"spaces around words stay", "  Then I walk.  ", {"  Then I walk.  "}},
        {"leading blank lines", "\n\n\nNarration: Rain.\n\n", {"Narration: Rain."}},
        {"no-break space line is blank", "A\n\u00a0\u3000\nB", {"A", "B"}},
        {"empty script", "", {""}},
        {"only white space", " \r\n\t\n\n  ", {""}},
    };
    for (const Case& c : cases) {
        const auto passages = dialogue::review_passages(c.script);
        ASSERT_TRUE(passages.has_value()) << c.what;
        EXPECT_EQ(texts_of(*passages), c.expected) << c.what;
    }
}

std::string paragraphs(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "Line " + std::to_string(i) + "\n\n";
    return script;
}

TEST(ReviewPassages, LimitsPassagesAndScriptSize) {
    const auto most = dialogue::review_passages(paragraphs(256));
    ASSERT_TRUE(most.has_value());
    EXPECT_EQ(most->size(), 256u);
    EXPECT_EQ(most->back().text, "Line 255");

    // One past the limit fails the whole call rather than cutting the result short.
    const auto too_many = dialogue::review_passages(paragraphs(257));
    ASSERT_FALSE(too_many.has_value());
    EXPECT_EQ(too_many.error().message(), "Review up to 256 passages at a time");

    // The size bound is inclusive: 1,000,000 single-byte characters pass and one more fails.
    EXPECT_TRUE(dialogue::review_passages(std::string(1'000'000, 'a')).has_value());
    const auto too_long = dialogue::review_passages(std::string(1'000'001, 'a'));
    ASSERT_FALSE(too_long.has_value());
    EXPECT_EQ(too_long.error().message(), "Script is too long");
}

}  // namespace
