/*
 * Tests that typed text keeps its printable characters and loses every control character, both in
 * the TypedText filter alone and in the headless platform's event queue. The first test feeds
 * UTF-8 strings straight to the filter; the second posts three TextInput events and polls to see
 * which of them come out.
 */
#include "platform/TypedText.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>

TEST(TypedText, KeepsPrintableTextAndDropsEveryControlCharacter) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abc", "abc"},
        {"a\tb\rc\n\bd", "abcd"},       // C0 controls that keys produce
        {"\x1b\x7f", ""},               // Escape, Delete
        {"x\xC2\x85y\xC2\x9F", "xy"},   // C1 controls U+0085, U+009F
        {"\xC2\xA0\xC3\xA9", "\xC2\xA0\xC3\xA9"},   // U+00A0 and é are text
        {"中文", "中文"},
        {"\xC2", "\xC2"},               // a cut sequence is the converter's to judge
        {"\xFF\xFE", "\xFF\xFE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::TypedText(c.typed), c.kept) << c.typed;
}

TEST(InputStage, TextOfOnlyControlCharactersIsNotHandedOut) {
    platform::HeadlessPlatform desktop;
    auto window = desktop.NewWindow(platform::WindowKind::TopLevel, 0);
    platform::Event typed;
    typed.type = platform::Event::Type::TextInput;
    typed.window = window->Id();
    // "\r" and "\t" leave nothing once filtered, so only "ok" is handed out, and the last
    // PollEvent returning false shows that no empty event stayed queued behind it.
    for (const char* text : {"\r", "\t", "ok"}) {
        typed.text = text;
        desktop.PostEvent(typed);
    }
    platform::Event taken;
    ASSERT_TRUE(desktop.PollEvent(taken));
    EXPECT_EQ(taken.type, platform::Event::Type::TextInput);
    EXPECT_EQ(taken.text, "ok");
    EXPECT_FALSE(desktop.PollEvent(taken));
}
