// The faces of the class library against a fake toolkit: binding by name, the create sequence,
// the nesting of OnResize, and the default handling of what escapes a handler.
#include <gtest/gtest.h>

#include "TestForm.h"
#include "platform/ui/TApplication.h"

namespace {

using platform::Size;

TEST(TForm, TheDescriptionReachesThePeers) {
    TestForm form;
    // The added text starts with a comma because testDescription appends it straight after its own
    // last property; Left 200 and Top 120, checked below, come from there.
    form.create(testDescription(R"(, "Caption": "Test window", "Color": "clBtnFace",
        "Font": {"Name": "MS Sans Serif", "Height": -11, "Color": "clWindowText",
                 "Charset": "DEFAULT_CHARSET", "Style": []},
        "Icon": "MAINICON", "PixelsPerInch": 96, "TextHeight": 13, "OldCreateOrder": false)"));
    const fake::Form& window = form.window();
    EXPECT_EQ(form.name(), "Test");
    EXPECT_EQ(window.caption, "Test window");
    EXPECT_EQ(window.left, 200);
    EXPECT_EQ(window.top, 120);
    EXPECT_EQ(window.colour, platform::SystemColour::BtnFace);
    EXPECT_EQ(window.font.name, "MS Sans Serif");
    // The description gives the height as -11 and the peer gets the positive pixel count 11; a
    // positive height in a description is refused as a fault.
    EXPECT_EQ(window.font.pixelHeight, 11);
    EXPECT_EQ(window.icon, "MAINICON");

    EXPECT_EQ(form.edit->name(), "edit");
    EXPECT_EQ(fake::peerOf<fake::Edit>(*form.edit).content, "Input");
    EXPECT_EQ(fake::peerOf<fake::Button>(*form.Button1).caption, "Do it");
    EXPECT_EQ(fake::peerOf<fake::Button>(*form.Button1).bounds,
              (platform::Bounds{168, 88, 57, 33}));
    const auto& group = fake::peerOf<fake::RadioGroup>(*form.group);
    EXPECT_EQ(group.caption, "Kind");
    EXPECT_EQ(group.items, (std::vector<platform::Text>{"one", "two"}));
    // The description sets no item index, so nothing is selected.
    EXPECT_EQ(form.group->itemIndex(), -1);

    // Tab goes by TabOrder, not by the order of the description
    const std::vector<platform::ControlPeer*> tabOrder = {&form.group->peer(), &form.edit->peer(),
                                                          &form.Button1->peer()};
    // The description lists edit, Button1, group with TabOrder 1, 2, 0, which gives group, edit,
    // Button1. The comparison is by peer address.
    EXPECT_EQ(window.tabOrder, tabOrder);
}

TEST(TForm, HandlersAreBoundByNameAndGetTheirSender) {
    TestForm form;
    form.create(testDescription());
    // Comparing the whole list also proves that create ran no other noting handler; Resize keeps
    // its own list.
    EXPECT_EQ(form.calls, std::vector<std::string>{"Create from the form"});
    fake::peerOf<fake::Button>(*form.Button1).click();
    EXPECT_EQ(form.calls.back(), "Click from Button1");
}

TEST(TForm, OnCreateRunsOnceBuiltAndTheFirstOnResizeWhenTheHandleIsMade) {
    TestForm form;
    form.create(testDescription());
    EXPECT_TRUE(form.window().handleCreated);
    EXPECT_FALSE(form.window().shown);
    // the first OnResize, at the designed 236 x 244, widened the window to 245 at once
    EXPECT_EQ(form.resizes, (std::vector<Size>{{236, 244}, {245, 244}}));
    EXPECT_EQ(form.window().outerSize, (Size{245, 244}));
    // The outer run set the edit to 226 before it widened the window, and the nested run then set
    // it to 235. The outer run doesn't touch the edit again, so the inner value stands.
    EXPECT_EQ(fake::peerOf<fake::Edit>(*form.edit).bounds.width, 235);
}

// Whether the window system reports a size the form set at once (as Windows does) or later,
// OnResize runs once for each change, nested inside the run that made it.
struct ResizeCase {
    bool reportsAtOnce;
    Size dragged;
    std::vector<Size> resizes;
};

class Resizing : public testing::TestWithParam<ResizeCase> {};

TEST_P(Resizing, OnResizeNestsInsideItself) {
    // The flag belongs to the shared toolkit and is meant for the form constructed next, so it is
    // set just before the constructor and put back right after it, before create.
    fake::toolkit().nextFormReportsAtOnce = GetParam().reportsAtOnce;
    TestForm form;
    fake::toolkit().nextFormReportsAtOnce = false;
    form.create(testDescription());
    // Building the form already raised OnResize twice, so the list is emptied to leave only what
    // the drag causes.
    form.resizes.clear();

    form.window().drag(GetParam().dragged);
    EXPECT_EQ(form.resizes, GetParam().resizes);
    // Each run notes its size on entry, so the innermost run, which sees the final size, is the
    // last in the list.
    const Size ends = GetParam().resizes.back();
    EXPECT_EQ((Size{form.width(), form.height()}), ends);
    EXPECT_EQ(form.window().outerSize, ends);
    EXPECT_EQ(fake::peerOf<fake::Edit>(*form.edit).bounds.width, ends.width - 10);
}

// Traced for 200 x 200: the height is raised to 243 first, the nested run sees 200 x 243 and
// widens to 245, and a third run finds nothing to do. Back in the outer runs width() already reads
// 245, so nothing is set twice. At 242 x 242 neither limit is undercut and one run is enough.
INSTANTIATE_TEST_SUITE_P(
    TForm, Resizing,
    testing::Values(ResizeCase{false, {200, 200}, {{200, 200}, {200, 243}, {245, 243}}},
                    ResizeCase{true, {200, 200}, {{200, 200}, {200, 243}, {245, 243}}},
                    ResizeCase{false, {242, 242}, {{242, 242}}},
                    ResizeCase{true, {400, 241}, {{400, 241}, {400, 243}}},
                    ResizeCase{true, {241, 400}, {{241, 400}, {245, 400}}},
                    ResizeCase{false, {500, 300}, {{500, 300}}}),
    [](const testing::TestParamInfo<ResizeCase>& info) {
        // The 200 x 200 drag occurs with both ways of reporting, so the size alone would give two
        // tests the same name.
        const ResizeCase& c = info.param;
        return std::to_string(c.dragged.width) + "x" + std::to_string(c.dragged.height) +
               (c.reportsAtOnce ? "_reported_at_once" : "_reported_later");
    });

TEST(TForm, ASizeTheFormAlreadyHasRaisesNothing) {
    TestForm form;
    form.create(testDescription());
    form.resizes.clear();
    // The form has been 245 x 244 since create widened it, so neither the drag nor setWidth
    // changes anything.
    form.window().drag({245, 244});
    form.setWidth(245);
    EXPECT_TRUE(form.resizes.empty());
}

// Messages and descriptions live in the shared toolkit. Messages are emptied before each test, as
// earlier ones may have left some, and descriptions afterwards, so that none reaches a later test.
class Application : public testing::Test {
  protected:
    void SetUp() override { fake::toolkit().messages.clear(); }
    void TearDown() override { fake::toolkit().descriptions.clear(); }
};

TEST_F(Application, AnExceptionEscapingAHandlerIsReportedAndTheProgramRunsOn) {
    platform::TApplication application("/some/where/Tester");
    application.setTitle("Test title");
    TestForm form;
    form.create(testDescription("", R"("OnClick": "Throw")"));
    fake::peerOf<fake::Button>(*form.Button1).click();
    // The second click shows that the first exception neither left click() nor stopped the handler
    // from being called again.
    fake::peerOf<fake::Button>(*form.Button1).click();
    // An assertion that ends the test, because the lines below index the list.
    ASSERT_EQ(fake::toolkit().messages.size(), 2u);
    EXPECT_EQ(fake::toolkit().messages[0].caption, "Test title");
    EXPECT_EQ(fake::toolkit().messages[0].text, "broken");
}

TEST_F(Application, CreateFormSetsTheReferenceBeforeTheFormIsBuiltAndRunShowsIt) {
    // CreateForm takes no description, so the form's must be in the toolkit under its class name
    // before the call.
    fake::toolkit().descriptions["TestForm"] = testDescription();
    platform::TApplication application("Tester");
    TestForm* reference = nullptr;
    application.CreateForm(reference);
    ASSERT_NE(reference, nullptr);
    // OnCreate has run by the time CreateForm returns.
    EXPECT_EQ(reference->calls.front(), "Create from the form");
    EXPECT_EQ(application.Run(), 0);
    EXPECT_TRUE(reference->window().shown);
    EXPECT_TRUE(fake::toolkit().messages.empty());
}

TEST_F(Application, AFormThatCannotBeBuiltIsReportedAndTheStartFails) {
    fake::toolkit().descriptions["TestForm"] =
        R"({"object": "f", "class": "TestForm", "Shape": 1})";
    platform::TApplication application("Tester");
    TestForm* reference = nullptr;
    // The loader's error doesn't leave CreateForm: it becomes one message, and the failure shows
    // again as the result 1 of Run.
    application.CreateForm(reference);
    ASSERT_EQ(fake::toolkit().messages.size(), 1u);
    EXPECT_NE(fake::toolkit().messages[0].text.find("Shape"), std::string::npos);
    EXPECT_EQ(application.Run(), 1);
}

}  // namespace
