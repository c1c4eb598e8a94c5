// The form description's loader against a fake toolkit: every fault of a description fails
// loudly, naming the object and the name at fault.
#include <gtest/gtest.h>

#include "TestForm.h"
#include "platform/ui/FormDescriptionError.h"

namespace {

using platform::FormDescriptionError;

// One row of the fault table. The text in what becomes the test's name, so it has to stay unique
// even after everything but letters and digits has turned into an underscore; object and name are
// what the error must report.
struct Fault {
    const char* what;
    std::string description;
    std::string object;
    std::string name;
};

class DescriptionFaults : public testing::TestWithParam<Fault> {};

// Only a FormDescriptionError is caught. Reaching FAIL means create returned normally, and an
// exception of another type passes the catch by, so googletest reports that as a failure too.
TEST_P(DescriptionFaults, FailLoudlyNamingObjectAndName) {
    const Fault& fault = GetParam();
    TestForm form;
    try {
        form.create(fault.description);
        FAIL() << "no error";
    } catch (const FormDescriptionError& error) {
        EXPECT_EQ(error.object(), fault.object) << error.what();
        EXPECT_EQ(error.name(), fault.name) << error.what();
        const std::string message = error.what();
        // The accessors and the text are checked apart, since a right object() doesn't prove that
        // what() carries the same words for whoever reads the message.
        EXPECT_NE(message.find(fault.object), std::string::npos) << message;
        EXPECT_NE(message.find(fault.name), std::string::npos) << message;
    }
}

// Left open on purpose: each user appends the third control and closes the list and the object
// itself. Button1 and edit are already there, so group is the one published field still to be
// supplied, and the form's name is "f" here, not "Test".
const std::string minimal = R"({"object": "f", "class": "TestForm", "controls": [
    {"object": "Button1", "class": "TButton"}, {"object": "edit", "class": "TEdit"}, )";

// The expected object shows at which level a fault is blamed. A missing handler is looked up in
// the form, so it names "Test" and "Missing", while a handler that isn't even a text is blamed on
// the control's entry, "Button1" and "OnClick". Properties inside a font get a dotted name such as
// "Font.Size", and a description without an object name falls back on its class.
INSTANTIATE_TEST_SUITE_P(
    FormDescription, DescriptionFaults,
    testing::Values(
        Fault{"unknown handler", testDescription("", R"("OnClick": "Missing")"), "Test", "Missing"},
        Fault{
            "unknown class",
            testDescription("", R"("OnClick": "Click")", R"(, {"object": "x", "class": "TMemo"})"),
            "x", "TMemo"},
        Fault{"unknown field",
              testDescription("", R"("OnClick": "Click")",
                              R"(, {"object": "stranger", "class": "TEdit"})"),
              "Test", "stranger"},
        Fault{"field of another class", minimal + R"({"object": "group", "class": "TEdit"}]})", "f",
              "group"},
        Fault{
            "field without control",
            R"({"object": "f", "class": "TestForm", "controls": [{"object": "Button1", "class": "TButton"}]})",
            "f", "edit"},
        Fault{"unknown control property",
              minimal +
                  R"({"object": "group", "class": "TRadioGroup", "properties": {"Colour": 3}}]})",
              "group", "Colour"},
        Fault{"unknown form property", testDescription(R"(, "Shape": 1)"), "Test", "Shape"},
        Fault{"unknown font property", testDescription(R"(, "Font": {"Size": 8})"), "Test",
              "Font.Size"},
        Fault{"a text where a number belongs", testDescription(R"(, "Left": "far")"), "Test",
              "Left"},
        Fault{"a number where a text belongs", testDescription(R"(, "Caption": 12)"), "Test",
              "Caption"},
        Fault{"a fraction", testDescription(R"(, "Width": 236.5)"), "Test", "Width"},
        Fault{"items that aren't texts",
              minimal +
                  R"({"object": "group", "class": "TRadioGroup", "properties": {"Items": [1]}}]})",
              "group", "Items"},
        Fault{"a positive font height", testDescription(R"(, "Font": {"Height": 11})"), "Test",
              "Font.Height"},
        Fault{"an unknown colour", testDescription(R"(, "Color": "clPink")"), "Test", "Color"},
        Fault{"an icon that isn't there", testDescription(R"(, "Icon": "NOICON")"), "Test",
              "NOICON"},
        Fault{
            "unknown control event",
            minimal +
                R"({"object": "group", "class": "TRadioGroup", "events": {"OnHover": "Click"}}]})",
            "group", "OnHover"},
        Fault{
            "unknown form event",
            minimal +
                R"({"object": "group", "class": "TRadioGroup"}], "events": {"OnPaint": "Click"}})",
            "f", "OnPaint"},
        Fault{"a handler named by a number", testDescription("", R"("OnClick": 7)"), "Button1",
              "OnClick"},
        Fault{"unknown entry", R"({"object": "f", "class": "TestForm", "colour": 1})", "f",
              "colour"},
        Fault{"another class", R"({"object": "f", "class": "TForm9"})", "f", "TForm9"},
        Fault{"no object name", R"({"class": "TestForm"})", "TestForm", "object"},
        Fault{"controls that aren't a list",
              R"({"object": "f", "class": "TestForm", "controls": {}})", "f", "controls"}),
    [](const testing::TestParamInfo<Fault>& info) {
        // Googletest takes only letters, digits and underscores in a test's name: "items that
        // aren't texts" becomes "items_that_aren_t_texts".
        std::string name = info.param.what;
        for (char& character : name) {
            // The cast matters because std::isalnum is undefined for a negative char.
            if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
        }
        return name;
    });

// Text that can't be parsed yields no object name, so the error names the class instead.
TEST(FormDescription, MalformedJsonNamesTheClassAndSaysSo) {
    TestForm form;
    try {
        form.create("{ not json");
        FAIL() << "no error";
    } catch (const FormDescriptionError& error) {
        EXPECT_EQ(error.object(), "TestForm");
        EXPECT_NE(std::string(error.what()).find("malformed JSON"), std::string::npos);
    }
}

TEST(FormDescription, TextsBecomeCodePage1252) {
    TestForm form;
    form.create(testDescription(R"(, "Caption": "Caf\u00e9 \u20ac \u0100")"));
    EXPECT_EQ(form.window().caption, "Caf\xE9 \x80 ?");
}

TEST(FormDescription, TheProgramsOwnDescriptionIsUsedByDefault) {
    fake::toolkit().descriptions["TestForm"] = testDescription(R"(, "Caption": "Carried")");
    TestForm form;
    form.create();
    EXPECT_EQ(form.window().caption, "Carried");
    // The toolkit is shared by all tests, so the entry must not outlive this one; the second form
    // below also needs it gone, to show that create without any description throws.
    fake::toolkit().descriptions.clear();

    TestForm without;
    EXPECT_THROW(without.create(), FormDescriptionError);
}

}  // namespace
