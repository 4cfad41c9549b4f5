/*
 * Parses markup into templates, makes instances of them and checks the resulting objects, field
 * values and references. Shelf is the component under test: its fields cover an enum, a number, a
 * reference to another component and a list of structures that hold references. The fixture
 * registers it and defines a few styles and widgets, which the expander puts in place of shorthand
 * elements before objects are built. References are written as names or paths and must end up
 * inside the same instance. Faulty markup must throw an error that gives the line.
 */
#include "engine/templates/template.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/expander.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Shelf final : Component {
    enum class Side { Left, TopRight };
    struct Place {
        std::string label;
        Ref<Object> marker;
        // Passes each member to the visitor under its name in the markup. Both parameters are
        // generic, so one function can serve different visitors.
        static void Fields(auto& field, auto& self) {
            field("label", self.label);
            field("marker", self.marker);
        }
    };

    static void Describe(TypeBuilder<Shelf>& type) {
        type.Field("side", &Shelf::side).Field("width", &Shelf::width);
        type.Field("next", &Shelf::next).Field("places", &Shelf::places);
    }
    // Tells a live instance from the template's original, whose components are not woken.
    void OnCreate() override { created = true; }

    Side side = Side::Left;
    int width = 0;
    Ref<Shelf> next;
    std::vector<Place> places;
    bool created = false;
};

class Templates : public EngineTest {
protected:
    Templates() {
        app.RegisterComponents<Shelf>();
        // The styles show inheritance: wide takes the tag of narrow and replaces its width of 1
        // with 9. In rack, the children given by the user land in the slot, below Inside. The
        // widget endless uses itself, which is a fault only once something expands it.
        Service<Expander>().Define(XmlElement::Parse(R"(<widgets>
            <style name="narrow" Shelf.width="1" tag="narrow"/>
            <style name="wide" style="narrow" Shelf.width="9"/>
            <widget name="rack" title="Plain">
              <object tag="rack"><object name="${title}"/><object name="Inside"><slot/></object></object>
            </widget>
            <widget name="endless"><object><endless/></object></widget>
            <widget name="lamp" lit="true"><object><if value="${lit}"><object name="Flame"/></if></object></widget>
        </widgets>)",
                                                     "widgets"));
    }
};

TEST_F(Templates, AnInstanceWakesWithItsReferencesPointingIntoItself) {
    const Template original(R"(
        <object name="Root" component="Shelf" side="top-right" next="Far" position="1 2" scale="-1 1">
          <Shelf><places><item label="a" marker="A/Far"/><item label="b" marker="."/></places></Shelf>
          <object name="A"><object name="Far" Shelf.next="Root"/></object>
        </object>)");
    // The root refers to Far, two levels below it, and Far refers back to the root. If the copy
    // kept pointers into the original, following both links would not lead back to the copy.
    Object& copy = original.Instantiate();
    const Shelf& shelf = copy.Require<Shelf>();

    EXPECT_FALSE(original.Root().Require<Shelf>().created);
    EXPECT_TRUE(shelf.created);
    EXPECT_EQ(shelf.side, Shelf::Side::TopRight);
    EXPECT_EQ(shelf.next->next.Get(), &shelf);
    ASSERT_EQ(shelf.places.size(), 2u);
    EXPECT_EQ(shelf.places[0].marker.Get(), copy.Find("A/Far"));
    // A single dot stands for the object that carries the component.
    EXPECT_EQ(shelf.places[1].marker.Get(), &copy);
    // A position given with two numbers leaves z at 0, while a scale given with two leaves it at
    // 1.
    EXPECT_EQ(copy.Position(), Vec3(1, 2, 0));
    EXPECT_EQ(copy.LocalScale(), Vec3(-1, 1, 1));
}

TEST_F(Templates, AStreamedSceneIsBuiltAFewTopObjectsAFrame) {
    std::string scene = R"(<scene streamed="true">)";
    // Each of the 200 top objects has a child of the same name, so a reference must be resolved
    // within its own top object and not across the whole scene.
    for (int index = 0; index < 200; ++index) {
        scene += fmt::format(
            R"(<object name="Top {}" component="Shelf" next="Inner"><object name="Inner" component="Shelf"/></object>)",
            index);
    }
    scene += "</scene>";
    Service<AssetLibrary>().Mount("streets",
                                  Pack::FromBytes(Pack::Build({{EntryKind::Xml, "Scenes/Street", "", scene}})));
    DefineAuthoredScene("Street", Scene::kNoIndex);

    auto loading = Scenes::Load("Street", LoadMode::Additive);
    RunFrames(1);
    ASSERT_NE(Scenes::Find("Street"), nullptr);
    // After one frame the scene can already be found by name, yet it does not count as loaded
    // until all its objects are built.
    EXPECT_FALSE(Scenes::Find("Street")->IsLoaded());
    ASSERT_TRUE(RunUntil([] { return Scenes::Find("Street")->IsLoaded(); }));
    Scene& street = *Scenes::Find("Street");
    ASSERT_EQ(street.RootCount(), 200);
    for (const Object& top : street.Roots()) {
        const Shelf& shelf = top.Require<Shelf>();
        EXPECT_TRUE(shelf.created);
        EXPECT_EQ(shelf.next.Get(), &top.Find("Inner")->Require<Shelf>()) << top.Name();
    }
}

// The group and the repeat vanish from the paths: both items lie directly below Inside, the slot's
// object. The counter starts at 1, giving Item1 and Item2.
TEST_F(Templates, ShorthandAddsNoLevels) {
    const Template original(R"(
        <rack name="Root" title="Tools" component="Shelf">
          <repeat count="2"><group><object name="Item${i}" style="wide"/></group></repeat>
          <at path="Item2" Shelf.width="3"><object name="Extra" active="false"/></at>
        </rack>)");
    const Object& root = original.Root();

    EXPECT_EQ(root.Tag(), "rack");
    EXPECT_TRUE(root.Find("Tools"));
    EXPECT_EQ(root.Part<Shelf>("Inside/Item1").width, 9);
    EXPECT_EQ(root.Part("Inside/Item1").Tag(), "narrow");
    // What the at element sets goes over the style, so the width is 3 here and still 9 on Item1.
    EXPECT_EQ(root.Part<Shelf>("Inside/Item2").width, 3);
    EXPECT_FALSE(root.Part("Inside/Item2/Extra").IsActiveSelf());
}

// The widget's own default is true. An attribute given as empty replaces that default instead of
// falling back to it, so the last lamp has no flame.
TEST_F(Templates, AConditionHoldsUnlessItsParameterIsEmptyOrFalse) {
    const std::pair<std::string, bool> cases[] = {
        {"<lamp/>", true},
        {"<lamp lit='Flare'/>", true},
        {"<lamp lit='false'/>", false},
        {"<lamp lit=''/>", false},
    };
    for (const auto& [markup, lit] : cases) {
        EXPECT_EQ(Template(markup).Root().Find("Flame") != nullptr, lit) << markup;
    }
}

TEST_F(Templates, APlaceTakesANumberForEachAxisOrOneForAll) {
    const std::pair<std::string, Vec3> cases[] = {
        {"1 2", Vec3(1, 2, 0)},
        {" 1  -2.5 3 ", Vec3(1, -2.5f, 3)},
        {"0.5 0.25 ", Vec3(0.5f, 0.25f, 0)},
        {"2", Vec3(2)},
    };
    for (const auto& [text, place] : cases) {
        // Extra spaces before, between and after the numbers are skipped. Two numbers fill x and
        // y, and a single one fills all three axes.
        EXPECT_EQ(Template(fmt::format("<object position='{}'/>", text)).Root().LocalPosition(), place) << text;
    }
}

TEST_F(Templates, AFaultNamesItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<nothing/>", "no such element"},
        {"<Nothing/>", "no component type 'Nothing'"},
        {"<object height='1'/>", "unknown attribute 'height'"},
        {"<Shelf height='1'/>", "no field 'height'"},
        {"<Shelf width='wide'/>", "Shelf.width: expected a whole number"},
        {"<Shelf side='Up'/>", "one of Left, TopRight"},
        {"<Shelf next='Nowhere'/>", "no object 'Nowhere'"},
        {"<object name='Bare' Shelf.next='..'/>", "has no 'Shelf'"},
        {"<use widget='Nothing'/>", "no widget 'Nothing'"},
        {"<object style='nothing'/>", "no style 'nothing'"},
        {"<include key='../nothing'/>", "there is no '../nothing'"},
        {"<object position='1 2 3 4'/>", "expected 3 numbers"},
        {"<object scale='1 x'/>", "expected a number, not \"x\""},
    };
    for (const auto& [markup, problem] : cases) {
        EXPECT_THAT([&] { Template("<object>\n" + markup + "</object>"); },
                    ThrowsMessage<XmlError>(AllOf(HasSubstr("text:2"), HasSubstr(problem))));
    }
    // Without a check for widgets that contain themselves, this expansion would have no end.
    EXPECT_THAT([] { Template("<endless/>"); }, ThrowsMessage<XmlError>(HasSubstr("contains itself")));
}

}  // namespace
}  // namespace cinder
