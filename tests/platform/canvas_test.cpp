/*
 * Drives a canvas built from template text with simulated fingers, mouse and keys, and checks
 * layout, clicks, neighbours, scrolling, text entry and the report of a bad handler name. The
 * fixture clones the sample and has its buttons append to one shared `events` string, so a test
 * can read from it what happened and in which order. Simulated input is followed by running frames
 * before results are checked.
 */
#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/graphics.h"
#include "platform/ui.h"
#include "platform/virtual_input.h"
#include "tools/common/game_run.h"

namespace {

using namespace engine;
using namespace engine::virtual_input;

constexpr const char* kSample = R"(
template sample
  Canvas
  uibutton a 200,100 at=-300,0
  uibutton b 200,100
  uibutton c 200,100 at=300,20
  uibutton corner 100,50 at=-50,25 pin=1,0
  uifield field 300,60 at=0,300 limit=3
  uilist list 300,216 at=-400,-230 row=100
    in Viewport/Content: repeat 6: uibutton row$i 200,90
template cover
  Canvas order=1
  uidim
template miswired
  Button click=noSuchHandler
)";

struct Canvases : testing::Test {
    Object* canvas = nullptr;
    // Holds + for a press, - for a release and ! for a click, each followed by the button's name.
    std::string events;

    void SetUp() override {
        openEngine();
        addAssetText("sample.bv", kSample);
        canvas = clone(findTemplate("sample"));
        for (Button* button : canvas->getAllInChildren<Button>()) {
            const std::string name = button->object().name;
            button->onDown.addListener([this, name] { events += "+" + name; });
            button->onUp.addListener([this, name] { events += "-" + name; });
            button->onClick.addListener([this, name] { events += "!" + name; });
        }
        runFrames();
    }

    Selectable& control(const char* path) { return *canvas->find<Selectable>(path); }
    Vec2 middle(const char* path) { return screenRect(*canvas->find(path)).center(); }

    /// The events of one finger's stroke.
    std::string stroke(Vec2 from, Vec2 to) {
        fingerDown(0, from);
        runFrames();
        fingerMove(0, to);
        runFrames();
        fingerUp(0, to);
        runFrames();
        return std::exchange(events, "");
    }
    std::string tap(const char* path) { return stroke(middle(path), middle(path)); }
};

TEST_F(Canvases, AnchorsHoldAtEveryShapeOfScreen) {
    // The canvas scales by the smaller of width / 1280 and height / 720, so 640x480 gives 0.5 and
    // the 100x50 button becomes 50x25, flush with the lower right corner.
    const std::tuple<int, int, Rect> cases[] = {
        {1280, 720, {1180, 670, 100, 50}}, {640, 480, {590, 455, 50, 25}}, {3360, 1440, {3160, 1340, 200, 100}}};
    for (const auto& [width, height, expected] : cases) {
        setScreenSize(width, height);
        EXPECT_EQ(screenRect(*canvas->find("corner")), expected) << width;
    }
}

TEST_F(Canvases, AClickNeedsThePressAndTheReleaseOnOneUsableButton) {
    EXPECT_EQ(tap("a"), "+a-a!a");
    EXPECT_EQ(stroke(middle("a"), middle("b")), "+a-a");
    control("a").interactable = false;
    EXPECT_EQ(tap("a"), "");
    // The cover's dimming layer lies above the sample and takes the tap before b can.
    clone(findTemplate("cover"));
    EXPECT_EQ(tap("b"), "");
}

TEST_F(Canvases, FingersAndTheMouseWorkAtOnceHoweverBriefly) {
    // Finger 2 and the mouse go down and up before any frame runs, yet both count as clicks;
    // finger 1 stays down, so a gets a press and no more.
    fingerDown(1, middle("a"));
    fingerDown(2, middle("b"));
    fingerUp(2, middle("b"));
    moveMouse(middle("c"));
    setMouseButton(true);
    setMouseButton(false);
    runFrames(4);
    EXPECT_EQ(events, "+c+a+b-c!c-b!b");
}

TEST_F(Canvases, NeighboursAreTheNearestUsableControlsUnlessSet) {
    EXPECT_EQ(control("a").neighbour(Direction::Right), &control("b"));
    EXPECT_EQ(control("b").neighbour(Direction::Up), &control("field"));
    EXPECT_EQ(control("field").neighbour(Direction::Up), nullptr);
    control("b").setEnabled(false);
    EXPECT_EQ(control("a").neighbour(Direction::Right), &control("c"));
    control("a").neighbours[static_cast<int>(Direction::Right)] = &control("corner");
    EXPECT_EQ(control("a").neighbour(Direction::Right), &control("corner"));
}

TEST_F(Canvases, DraggingAListScrollsItWithoutClickingAndHiddenRowsAreOutOfReach) {
    constexpr const char* kThirdRow = "list/Viewport/Content/row2";
    EXPECT_EQ(tap(kThirdRow), "");
    const Vec2 start = middle("list/Viewport/Content/row1");
    EXPECT_EQ(stroke(start, start - Vec2{0, 100}), "+row1-row1");
    // Dragging up by 100 is a quarter of the 400 the list can travel, so the position falls from 1
    // at the top to 0.75.
    EXPECT_NEAR(canvas->find<ScrollView>("list")->verticalPosition, 0.75f, 0.01f);
    EXPECT_EQ(tap(kThirdRow), "+row2-row2!row2");
}

TEST_F(Canvases, AFieldTakesWholeCharactersAndKeepsTheKeysToItself) {
    InputField& field = *canvas->find<InputField>("field");
    field.onEndEdit.addListener([&] { events += field.text; });
    tap("field");
    typeText("aéñz");
    runFrames();
    EXPECT_EQ(field.text, "aéñ");
    // Backspace takes the whole two-byte ñ, then Return ends the edit with "aé" and is kept from
    // `keyWentDown`.
    setKey(Key::Backspace, true);
    setKey(Key::Return, true);
    runFrames();
    EXPECT_FALSE(keyWentDown(Key::Return));
    EXPECT_EQ(events, "aé");

    // A field destroyed in mid-edit has to let go of the keyboard, or the game would not hear the
    // next key.
    tap("field");
    destroy(canvas);
    runFrames(2);
    setKey(Key::A, true);
    runFrames();
    EXPECT_TRUE(keyHeld(Key::A));
}

TEST_F(Canvases, AnUnknownHandlerIsAMistakeInTheAsset) {
    // Looking the template up is enough to report the mistake; nothing is cloned.
    findTemplate("miswired");
    ASSERT_EQ(assetErrors().size(), 1u);
    EXPECT_NE(assetErrors()[0].find("noSuchHandler"), std::string::npos);
}

}  // namespace
