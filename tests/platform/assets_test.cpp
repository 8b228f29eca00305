/*
 * Tests the asset language, from single values to whole templates, pieces, clips and pictures.
 * Tests add text under a file name, ask for a template or picture by name and inspect the object
 * tree that comes back, mostly through the Note component and the parts of each model. Mistakes
 * are collected in a list that the fixture reads from where it last stopped. The later tests cover
 * building a template a bit at a time and lending what a picture needs, where the number of calls
 * and the lifetime of the results matter.
 */
#include "platform/assets.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/animation.h"
#include "platform/assets/pictures.h"
#include "platform/graphics.h"
#include "platform/model.h"
#include "platform/registry.h"
#include "tools/common/game_run.h"

namespace {

using namespace engine;

// Shows what the loader made of a line: text takes a worked-out value, and links takes references
// to nodes.
struct Note : Component {
    std::string text;
    std::vector<Ref<Object>> links;
};

class Assets : public testing::Test {
protected:
    void SetUp() override {
        openEngine();
        registerComponent<Note>("Note").field("text", &Note::text).field("links", &Note::links);
        // Marks where the list of errors ends now, so that earlier entries are not blamed on this
        // test.
        errorsBefore_ = assetErrors().size();
    }

    // The lines follow the name directly, so they may begin with parameters or with a line break.
    // The name also becomes the file name that error messages start with.
    const Object& build(const std::string& name, const std::string& lines) {
        addAssetText(name + ".bv", "template " + name + lines);
        return *findTemplate(name);
    }

    // Moves the mark past what it returns, so a second call gives just the errors added in
    // between.
    std::string newErrors() {
        std::string all;
        while (errorsBefore_ < assetErrors().size()) all += assetErrors()[errorsBefore_++] + "\n";
        return all;
    }

private:
    std::size_t errorsBefore_ = 0;
};

TEST_F(Assets, ValuesAreWorkedOut) {
    // Here n is 2, v is 1,2,3 and w is arm. A number applies to each part of a vector, so $v*$n+1
    // gives 3,5,7. nth counts from 0 and wraps round, so 4 among three choices gives b.
    const char* const cases[][2] = {
        {"1+2*3,-$n,(7-1)/4", "7,-2,1.5"},
        {"$v*$n+1", "3,5,7"},
        {"$v.y", "2"},
        {"#f00", "1,0,0,1"},
        {"a/b$n", "a/b2"},
        {"$w/elbow", "arm/elbow"},
        {"\"${w}: \\\"x\\\"\"", "arm: \"x\""},
        {"nth(4,a,b,c)", "b"},
        {"if($w==arm&&$n>1,yes,no)", "yes"},
    };
    int serial = 0;
    for (const auto& [source, expected] : cases) {
        const Object& built =
            build("value" + std::to_string(++serial), std::string(" n=2 v=1,2,3 w=arm: Note text=") + source);
        EXPECT_EQ(built.get<Note>()->text, expected) << source << newErrors();
    }
}

TEST_F(Assets, BasesPiecesRepeatsAndReferencesCompose) {
    const Object& heir = build("heir", R"( from=testbase posts=3
  in fence/gate: Note text=heirs links=@bell,heir,none
  object testsign name=left at=-1,0,0: box 1 #fff
  object testsign name=right words=exit
template testbase posts=1 gap=$posts*2 abstract
  node fence
    repeat $posts step=$gap,0,0: testpost 2: ball .2 #fff at=0,$gap,0
    node gate: Note text=bases
  node bell
piece testpost height=1 gap=99
  box .2,$height,.2 #fff on=0,0,0
  children
template testsign words=way
  text $words 2,1 #000
)");
    EXPECT_EQ(newErrors(), "");
    const Model& fence = *heir.find<MeshRenderer>("fence")->model;
    // Three posts give a box and a ball each. The gap is worked out from the heir's posts=3, not
    // the base's 1, so it is 6 and the third post stands at x 12. Its box is 2 high and rests on
    // the ground, so its centre is at y 1.
    ASSERT_EQ(fence.parts.size(), 6u);
    EXPECT_EQ(fence.parts[4].placement.origin, (Vec3{12, 1, 0}));
    EXPECT_EQ(fence.parts[5].placement.origin, (Vec3{12, 6, 0})) << "children use their caller's variables";

    const Note& gate = *heir.find<Note>("fence/gate");
    EXPECT_EQ(gate.text, "heirs");
    // The names resolve within the heir: its inherited bell, the heir itself, and null for none.
    EXPECT_EQ(std::vector<const Object*>(gate.links.begin(), gate.links.end()),
              (std::vector<const Object*>{heir.find("bell"), &heir, nullptr}));

    EXPECT_EQ(heir.find<MeshRenderer>("right")->model->parts[0].text, "exit");
    // The box was added to this one use of the sign, so the template it came from must still have
    // its single part.
    EXPECT_EQ(heir.find<MeshRenderer>("left")->model->parts.size(), 2u);
    EXPECT_EQ(findTemplate("testsign")->get<MeshRenderer>()->model->parts.size(), 1u);
}

TEST_F(Assets, MistakesAreReportedWithTheirPlaceAndTheRestIsBuilt) {
    const char* const cases[][2] = {
        {"Nonesuch", "unknown piece or component 'Nonesuch'"},
        {"Note colour=1", "has no field 'colour'"},
        {"Note links=@nowhere", "no node 'nowhere'"},
        {"box 1 #ggg", "not a colour"},
        {"box $nothing", "unknown variable"},
        {"box 1/0", "not a finite number"},
        {"box (1", "brackets"},
        {"text \"open 1", "quote"},
        {"repeat 1e9: box 1", "too many"},
        {"object $name", "contains itself"},
    };
    int serial = 0;
    for (const auto& [line, complaint] : cases) {
        const std::string name = "broken" + std::to_string(++serial);
        const Object& built = build(name, std::string("\n  ") + line + "\n  node after");
        const std::string errors = newErrors();
        EXPECT_TRUE(errors.starts_with(name + ".bv:2: ") && errors.find(complaint) != errors.npos) << line << errors;
        EXPECT_NE(built.find("after"), nullptr) << line;
    }

    build("endless", ": testloop\npiece testloop: testloop\nclip testbad: event nonesuch");
    EXPECT_NE(newErrors().find("nested too deeply"), std::string::npos);
    // Each repeat is small enough by itself, but nested they ask for 10 to the 15th rounds, so a
    // limit on the whole must stop them.
    build("vast", ": repeat 100000: repeat 100000: repeat 100000");
    EXPECT_EQ(newErrors(), "vast.bv:1: the asset is too large\n");
    Animation& animation = createObject("puppet").add<Animation>();
    animation.add(findClip("testbad"));
    animation.play("testbad");
    EXPECT_EQ(newErrors(), "endless.bv:3: unknown event 'nonesuch'\n");
}

/// Names, places, shapes and notes, with what the notes link to, of a whole tree.
std::string describe(const Object& node, const std::string& indent = "") {
    std::ostringstream text;
    const Vec3 at = node.localPosition();
    text << indent << node.name << " at " << at.x << "," << at.y << "," << at.z;
    if (const auto* renderer = node.get<MeshRenderer>()) text << " parts " << renderer->model->parts.size();
    if (const auto* note = node.get<Note>()) {
        text << " note " << note->text;
        for (const Ref<Object>& link : note->links) text << " @" << (link ? link->name : "none");
    }
    text << "\n";
    for (const Object* child : node.children()) text << describe(*child, indent + "  ");
    return text.str();
}

TEST_F(Assets, ATemplateBuiltALineAtATimeIsTheOneBuiltAtOnce) {
    addAssetText("steps.bv", R"(
template stepsbase posts=2 abstract
  let gap=$posts*2
  node fence
    repeat $posts step=$gap,0,0: steppost: ball .2 #fff
  if $posts>1: node many
  else: node few
  node bell: Note text=$name links=@fence,bell,$name
  object stepsign at=1,2,3
  object stepsign name=inline words=exit
template stepsatonce from=stepsbase
template stepsinsteps from=stepsbase
template stepsunfinished from=stepsbase
piece steppost: box .2,1,.2 #fff; children
template stepsign words=way: text $words 2,1 #000
template stepsself
  node before
  object stepsself
  node after
)");
    const std::string atOnce = describe(*findTemplate("stepsatonce"));
    // Its own name is in the note too.
    const auto asAtOnce = [](std::string text, std::string_view name) {
        // Replaces the template's own name, which also appears in the root, the note and a link.
        // The loop ends because the new name does not contain the old one.
        for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), "stepsatonce");
        return text;
    };
    // Starts at 1 to count the final call, the one that returns true and so skips the loop's body.
    int calls = 1;
    while (!prepareTemplate("stepsinsteps", {})) ++calls;
    EXPECT_GT(calls, 9) << "each call runs at least one line, and stops inside a node or a repeat";
    EXPECT_EQ(asAtOnce(describe(*findTemplate("stepsinsteps")), "stepsinsteps"), atOnce);

    for (int call = 0; call < 3; ++call) EXPECT_FALSE(prepareTemplate("stepsunfinished", {}));
    unloadTemplate("stepsunfinished");
    runFrames();
    for (int call = 0; call < 3; ++call) EXPECT_FALSE(prepareTemplate("stepsunfinished", {})) << "unloaded half built";
    EXPECT_NE(findTemplate("stepsunfinished")->find("bell"), nullptr) << "asking for it finishes it";
    EXPECT_TRUE(prepareTemplate("stepsunfinished", {}));
    EXPECT_EQ(asAtOnce(describe(*findTemplate("stepsunfinished")), "stepsunfinished"), atOnce);
    EXPECT_EQ(newErrors(), "");

    // Building in steps must also notice a template inside itself, report it and still reach the
    // node after it.
    while (!prepareTemplate("stepsself", {})) {
    }
    EXPECT_NE(newErrors().find("contains itself"), std::string::npos);
    EXPECT_NE(findTemplate("stepsself")->find("after"), nullptr);
}

TEST_F(Assets, AMissingNameGivesNothingAndIsRecordedOnce) {
    EXPECT_EQ(findTemplate("../scene"), nullptr);
    EXPECT_EQ(findTemplate("../scene"), nullptr);
    EXPECT_EQ(findAssetFile("../assets/scene", ".bv"), "");
    // Asked for twice but listed once, and the file that was not found is not listed at all.
    EXPECT_EQ(missingAssets(), std::vector<std::string>{"template ../scene"});
}

TEST_F(Assets, TheNarrowestFamilyOfPicturesAnswers) {
    addAssetText("test.bv", R"(
template testcat: box 1
picture shot* size=10,20 needs=test$match: Note text=wide$match
picture shot*2 needs=test$match: Note text=close$match
)");
    // The star takes cat from shotcat. shotcat2 fits both families, and the longer pattern wins
    // with cat as its match; shotdog fits one but needs testdog, which does not exist.
    EXPECT_EQ(findPicture("shotcat").size, (Vec2{10, 20}));
    EXPECT_EQ(findPicture("shotcat2").scene->get<Note>()->text, "closecat");
    EXPECT_FALSE(hasPicture("shotdog"));
}

TEST_F(Assets, ALentPictureTakesWithItOnlyWhatWasBuiltForIt) {
    addAssetText("test.bv", R"(
template testcat: box 1
template testyard: box 9
picture testscene: object testcat; object testyard
)");
    // Held from before the loan, so it must survive the loan's end, while testyard is built for
    // the picture alone.
    const Ref<Object> inUse = findTemplate("testcat");
    // A weak pointer sees whether the model is freed without keeping it alive.
    std::weak_ptr<const Model> yard;
    {
        const PictureLoan loan("testscene");
        yard = loan.scene()->find<MeshRenderer>("testyard")->model;
    }
    runFrames();
    EXPECT_TRUE(yard.expired());
    EXPECT_TRUE(inUse);
    EXPECT_TRUE(PictureLoan("testscene").scene()->find("testyard"));
}

TEST_F(Assets, WhatAPictureNeedsIsBuiltOverCallsAndGoesBackUnlessTheGameAsksForAnyOfIt) {
    addAssetText("test.bv", R"(
template testhut
  box 1
  box 2 at=3,0,0
template testyard
  object testhut
  box 9
  node gate: box 2
template testlot
  object testhut
  box 9
picture testframe abstract what=hut needs=test$what: object test$what
picture testyardscene from=testframe what=yard
picture testlotscene from=testframe what=lot
)");
    int calls = 1;
    while (!preparePicture("testyardscene", {})) ++calls;
    // testyard has three lines of its own, so three calls are needed. The two lines of testhut are
    // run within the call that embeds it.
    EXPECT_EQ(calls, 3) << "a line of what it needs at each call, the embedded template at once";
    EXPECT_TRUE(PictureLoan("testyardscene").scene()->find("testyard/gate"));
    returnLentTemplates();
    runFrames();
    // One call runs just the first of testhut's two lines, so false means that it was really gone
    // and had to start over.
    EXPECT_FALSE(prepareTemplate("testhut", {})) << "given back, what was built for it is built again";
    EXPECT_FALSE(prepareTemplate("testyard", {})) << "and so is what it needs";

    EXPECT_FALSE(preparePicture("testlotscene", {}));
    // Asking for testlot by name finishes it and makes it the game's own, so returning the loans
    // must leave it and the testhut inside it in place.
    const Ref<Object> asked = findTemplate("testlot");
    returnLentTemplates();
    runFrames();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(prepareTemplate("testhut", {})) << "what was lent with it stays too";
    EXPECT_EQ(newErrors(), "");
}

}  // namespace
