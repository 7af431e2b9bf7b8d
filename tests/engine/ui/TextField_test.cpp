/*
 * Drives a text field as a player would and checks the text it holds and the events it raises. The
 * fixture builds a field with an image and a child label, and its listeners append each event to
 * one string, so a test checks the events and their order in one comparison. Keys and typed text
 * go through the runtime's input queue and are handled by a step, while the last test calls the
 * field directly.
 */
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/TextLabel.h"

namespace Engine {
namespace {

using UiTest::UiFixture;

class TextFieldFixture : public UiFixture {
protected:
    TextFieldFixture() {
        GameObject& o = Widget("Field", {400, 300, 400, 100});
        o.AddComponent<Image>();
        field = &o.AddComponent<TextField>();
        GameObject& text = Widget("Text", {0, 0, 400, 100}, &o.GetTransform());
        label = &text.AddComponent<TextLabel>();
        field->SetLabel(label);
        field->OnChanged.Listen([this](const std::string& t) { log += "changed:" + t + ";"; });
        field->OnSubmitted.Listen([this](const std::string& t) { log += "submit:" + t + ";"; });
        field->OnCancelled.Listen([this] { log += "cancel;"; });
    }
    void Type(const std::string& text) {
        InputEvent e{InputEvent::Kind::Text};
        e.key = text;
        runtime.GetInput().Push(e);
        runtime.Step();
    }

    TextField* field = nullptr;
    TextLabel* label = nullptr;
    std::string log;
};

// Each row is one thing the player does, in a fresh field taking up to six digits.
TEST_F(TextFieldFixture, KeyboardEditsTheTextWhileFocused) {
    field->SetFilter(&TextField::Digits);
    field->SetMaxLength(6);
    Events().SetFocused(field);
    // The rows share one field, so each starts from the text the row before it left: "123" becomes
    // "12345" once "4\n5" has lost its newline.
    struct Step {
        const char* type;  // typed text, or null for the key
        const char* key;
        const char* text;
        const char* events;
    } steps[] = {
        {"12a3", nullptr, "123", "changed:123;"},  // the filter drops what it refuses
        {"x", nullptr, "123", ""},                 // nothing left is no change
        {"4\n5", nullptr, "12345", "changed:12345;"},
        {"6789", nullptr, "123456", "changed:123456;"},  // cut at the maximum
        {nullptr, "Backspace", "12345", "changed:12345;"},
        {nullptr, "Return", "12345", "submit:12345;"},
        {nullptr, "Keypad Enter", "12345", "submit:12345;"},
        {nullptr, "Escape", "12345", "cancel;"},
    };
    for (const Step& s : steps) {
        log.clear();
        if (s.type)
            Type(s.type);
        else
            Key(s.key);
        EXPECT_EQ(field->Text(), s.text) << (s.type ? s.type : s.key);
        EXPECT_EQ(log, s.events) << (s.type ? s.type : s.key);
    }
    EXPECT_EQ(label->Text(), "12345") << "the label shows the text";
    EXPECT_TRUE(field->Composing());
}

TEST_F(TextFieldFixture, UnfocusedFieldTakesNoKeysAndStopsComposing) {
    Events().SetFocused(field);
    runtime.Step();
    EXPECT_TRUE(field->Composing());
    Events().SetFocused(nullptr);
    Type("7");
    Key("Return");
    Key("Escape");
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(log, "");
    EXPECT_FALSE(field->Composing());
}

TEST_F(TextFieldFixture, ClickFocusesWithoutSubmitting) {
    // The field spans 400 to 800 across and 300 to 400 up, so this is its centre.
    Tap({600, 350});
    EXPECT_EQ(Events().Focused(), field);
    EXPECT_EQ(log, "");
}

TEST_F(TextFieldFixture, LengthAndBackspaceCountCharactersNotBytes) {
    field->SetMaxLength(3);
    // Four characters in six bytes. The limit of three keeps the first five bytes; a limit counted
    // in bytes would stop after "ét".
    field->Type("\xC3\xA9t\xC3\xA9s");  // "étés"
    EXPECT_EQ(field->Text(), "\xC3\xA9t\xC3\xA9");
    field->Backspace();
    EXPECT_EQ(field->Text(), "\xC3\xA9t");
    field->Type("\xFF\xC3");  // broken bytes are dropped
    EXPECT_EQ(field->Text(), "\xC3\xA9t");
    // The limit holds for text set from code too, and lowering it cuts the text already there.
    field->SetText("abcdef");
    EXPECT_EQ(field->Text(), "abc");
    field->SetMaxLength(2);
    EXPECT_EQ(field->Text(), "ab");
    field->SetText("");
    field->Backspace();
    EXPECT_EQ(field->Text(), "");
    // Five entries for the calls that changed the text. The broken bytes and the backspace in an
    // empty field add none.
    EXPECT_EQ(log, "changed:\xC3\xA9t\xC3\xA9;changed:\xC3\xA9t;changed:abc;changed:ab;changed:;");
}

}  // namespace
}  // namespace Engine
