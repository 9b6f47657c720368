/*
 * Tests ParseDesign, which turns design text into a tree of TDesignObject nodes with named
 * properties whose TDesignValue can be asked for as integer, colour, identifier, boolean, string,
 * set or list. Malformed text is reported as EDesignError carrying the design name, the line and
 * the offending text. Parse fixes the design name to "Test.dfm", and ValueOf looks a property up.
 * The cases cover each value kind, nested and inherited objects, a table of malformed inputs,
 * range and kind checks on the conversions, and a limit on nesting depth.
 */
#include "toolkit/design/DesignParser.h"

#include <gtest/gtest.h>

namespace {

// Every design here is named "Test.dfm", which the error test expects in both Design() and the
// message.
TDesignObject Parse(std::string_view text) { return ParseDesign(text, "Test.dfm"); }

// Throws instead of returning null, so a missing property fails the test with its name; the
// reference points into the object and lives as long as it does.
const TDesignValue& ValueOf(const TDesignObject& object, std::string_view name) {
    const TDesignProperty* property = object.FindProperty(name);
    if (!property)
        throw std::runtime_error("no property " + std::string(name));
    return property->Value;
}

TEST(DesignParser, ReadsValuesOfEveryKind) {
    const TDesignObject root = Parse(
        "object frmMsg: TfrmMsg\n"
        "  Left = -12\n"
        "  Color = $00FFFFFF\n"
        "  BorderStyle = bsToolWindow\n"
        "  KeyPreview = True\n"
        "  Caption = '#20449#24687'\n"
        "  Hint = #20449#24687\n"
        "  Font.Name = '宋体'\n"
        "  Quote = 'it''s'\n"
        "  Joined = 'abc'#13#10'def'#$41\n"
        "  Long = 'first' +\n"
        "    ' second'\n"
        "  Empty = ''\n"
        "  Anchors = [akTop, akRight]\n"
        "  NoAnchors = []\n"
        "  Items.Strings = (\n"
        "    '--选择一个问题--'\n"
        "    'two'#33)\n"
        "  OnShow = FormShow\n"
        "end\n");
    EXPECT_EQ(root.Name, "frmMsg");
    EXPECT_EQ(root.ClassName, "TfrmMsg");
    EXPECT_FALSE(root.Inherited);
    EXPECT_EQ(ValueOf(root, "Left").AsInteger(), -12);
    // A leading $ marks hexadecimal: $00FFFFFF reads as 0xFFFFFF.
    EXPECT_EQ(ValueOf(root, "Color").AsColor(), 0xFFFFFFu);
    EXPECT_EQ(ValueOf(root, "BorderStyle").AsIdentifier(), "bsToolWindow");
    EXPECT_TRUE(ValueOf(root, "KeyPreview").AsBoolean());
    // Inside quotes #20449#24687 stays literal text, while the same codes outside quotes become
    // characters.
    EXPECT_EQ(ValueOf(root, "Caption").AsString(), "#20449#24687") << "codes inside quotes are text";
    // Character codes outside quotes are stored GBK-encoded, as are the UTF-8 characters of the
    // Font.Name string.
    EXPECT_EQ(ValueOf(root, "Hint").AsString(), GBK("信息"));
    EXPECT_EQ(ValueOf(root, "Font.Name").AsString(), GBK("宋体"));
    EXPECT_EQ(ValueOf(root, "Quote").AsString(), "it's");
    // Quoted pieces and codes join with nothing between them: #13 and #10 give CR LF, and #$41 is
    // hexadecimal 0x41, the letter A.
    EXPECT_EQ(ValueOf(root, "Joined").AsString(), "abc\r\ndefA");
    // A + at the end of a line joins the string on the next line to this one.
    EXPECT_EQ(ValueOf(root, "Long").AsString(), "first second");
    EXPECT_EQ(ValueOf(root, "Empty").AsString(), "");
    EXPECT_EQ(ValueOf(root, "Anchors").AsSet(), (std::vector<std::string>{"akTop", "akRight"}));
    EXPECT_TRUE(ValueOf(root, "NoAnchors").AsSet().empty());
    EXPECT_EQ(ValueOf(root, "Items.Strings").AsList(),
              (std::vector<AnsiString>{GBK("--选择一个问题--"), "two!"}));
    EXPECT_EQ(ValueOf(root, "OnShow").AsIdentifier(), "FormShow");
    EXPECT_EQ(root.FindProperty("Anchors")->Line, 14);
}

// The text starts with a UTF-8 byte-order mark, uses OBJECT and End in other cases and has no
// newline after the last end; all of these must be accepted.
TEST(DesignParser, ReadsNestedAndInheritedObjects) {
    const TDesignObject root = Parse(
        "\xEF\xBB\xBF"
        "inherited frmEditPassord: TfrmEditPassord\n"
        "  ClientWidth = 415\n"
        "  inherited xImgFrmTop: TxImagePanel\n"
        "    inherited lbFormCaption: TLabel\n"
        "      Caption = '密码修改'\n"
        "    end\n"
        "  end\n"
        "  OBJECT Panel1: TRzPanel\n"
        "    object Label1: TLabel\n"
        "    End\n"
        "    object Label2: TLabel\n"
        "      Left = 71\n"
        "    end\n"
        "  end\n"
        "end");
    EXPECT_TRUE(root.Inherited);
    ASSERT_EQ(root.Children.size(), 2u);
    const TDesignObject& top = root.Children[0];
    EXPECT_TRUE(top.Inherited);
    EXPECT_EQ(top.Name, "xImgFrmTop");
    ASSERT_EQ(top.Children.size(), 1u);
    EXPECT_EQ(top.Children[0].ClassName, "TLabel");
    EXPECT_EQ(top.Children[0].Line, 4);
    const TDesignObject& panel = root.Children[1];
    EXPECT_FALSE(panel.Inherited);
    ASSERT_EQ(panel.Children.size(), 2u);
    // An object without properties is read with an empty Properties list.
    EXPECT_TRUE(panel.Children[0].Properties.empty());
    EXPECT_EQ(panel.Children[1].Name, "Label2");
    EXPECT_EQ(ValueOf(panel.Children[1], "Left").AsInteger(), 71);
}

TEST(DesignParser, MalformedTextNamesLineAndText) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* offending;
    } cases[] = {
        {"no object", "Left = 1\n", 1, "Left"},
        {"missing colon", "object A TForm\nend\n", 1, "TForm"},
        {"missing end", "object A: TForm\n  Left = 1\n", 1, "A"},
        {"missing equals", "object A: TForm\n  Left 1\nend\n", 2, "1"},
        {"missing value", "object A: TForm\n  Left =\nend\n", 3, "end"},
        {"unterminated string", "object A: TForm\n  Caption = 'abc\nend\n", 2, ""},
        {"bad number", "object A: TForm\n\n  Left = 12px\nend\n", 3, "12px"},
        {"number too large", "object A: TForm\n  Left = 99999999999999999999\nend\n", 2, "9999999999999999999"},
        {"bad code", "object A: TForm\n  Caption = #xyz\nend\n", 2, "#"},
        {"surrogate code", "object A: TForm\n  Caption = #55296\nend\n", 2, "#55296"},
        {"code GBK cannot hold", "object A: TForm\n  Caption = 'a'#128512\nend\n", 2, "U+1F600"},
        {"text GBK cannot hold", "object A: TForm\n  Caption = '\xF0\x9F\x98\x80'\nend\n", 2, "U+1F600"},
        {"invalid UTF-8", "object A: TForm\n  Caption = '\xC3('\nend\n", 2, ""},
        {"plus without string", "object A: TForm\n  Caption = 'a' + 1\nend\n", 2, "1"},
        {"unclosed set", "object A: TForm\n  Anchors = [akTop\nend\n", 3, "end"},
        {"number in list", "object A: TForm\n  Items.Strings = ( 'a' 2 )\nend\n", 2, "2"},
        {"binary data", "object A: TForm\n  Picture.Data = {0A0B}\nend\n", 2, "{"},
        {"text after end", "object A: TForm\nend\nobject B: TForm\nend\n", 3, "object"},
        {"stray character", "object A: TForm\n  Left = 1;\nend\n", 2, ";"},
        {"dotted component name", "object A.B: TForm\nend\n", 1, "A.B"},
    };
    // Each case must throw EDesignError; one that parses is recorded by ADD_FAILURE, and the loop
    // goes on with the next case.
    for (const Case& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EDesignError& e) {
            EXPECT_EQ(e.Design(), "Test.dfm") << c.name;
            EXPECT_EQ(e.Line(), c.line) << c.name << ": " << e.Message();
            EXPECT_EQ(e.Name(), c.offending) << c.name << ": " << e.Message();
            EXPECT_NE(e.Message().find("Test.dfm"), std::string::npos) << c.name;
            EXPECT_NE(e.Message().find("line " + std::to_string(c.line)), std::string::npos) << c.name;
        }
    }
}

// AsInteger takes only 32-bit signed values: 2^31 is refused and -2^31 gives INT32_MIN. No
// conversion takes a value of another kind, such as the string "1".
TEST(DesignValue, ConversionsRefuseOtherKindsAndRanges) {
    const TDesignNames<int> names{{"one", 1}};
    EXPECT_THROW(TDesignValue::Integer(1LL << 31).AsInteger(), EDesignValue);
    EXPECT_EQ(TDesignValue::Integer(-(1LL << 31)).AsInteger(), INT32_MIN);
    EXPECT_THROW(TDesignValue::String("1").AsInteger(), EDesignValue);
    EXPECT_THROW(TDesignValue::Identifier("Yes").AsBoolean(), EDesignValue);
    // AsBoolean takes "false" in lower case but refuses "Yes".
    EXPECT_FALSE(TDesignValue::Identifier("false").AsBoolean());
    EXPECT_EQ(TDesignValue::Identifier("clBtnFace").AsColor(), clBtnFace);
    // AsColor takes a named colour such as clBtnFace but refuses clNone, and refuses integers
    // above 0xFFFFFF, such as 0x1000000.
    EXPECT_THROW(TDesignValue::Identifier("clNone").AsColor(), EDesignValue);
    EXPECT_THROW(TDesignValue::Integer(0x1000000).AsColor(), EDesignValue);
    // Enum names match regardless of case ("ONE" gives 1); a name missing from the table throws.
    EXPECT_EQ(TDesignValue::Identifier("ONE").AsEnum(names), 1);
    EXPECT_THROW(TDesignValue::Identifier("two").AsEnum(names), EDesignValue);
    // A set is refused as a whole when any one member, here "two", has no name in the table.
    EXPECT_THROW(TDesignValue::Set({"one", "two"}).AsSetOf<unsigned>(names), EDesignValue);
}

}

// nested(n) writes n headers and then n ends, so header k is on line k.
TEST(DesignParser, NestingDeeperThanTheLimitIsAnErrorNotACrash) {
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "object P" + std::to_string(i) + ": TPanel\n";
        for (int i = 0; i < depth; ++i)
            text += "end\n";
        return text;
    };
    EXPECT_NO_THROW(Parse(nested(100)));
    for (int depth : {101, 200000}) {
        try {
            Parse(nested(depth));
            ADD_FAILURE() << depth << " levels: no error";
        } catch (const EDesignError& e) {
            EXPECT_EQ(e.Line(), 101) << e.Message();
            EXPECT_EQ(e.Name(), "object") << e.Message();
            EXPECT_NE(e.Message().find("nested more than 100 deep"), std::string::npos) << e.Message();
        }
    }
}
