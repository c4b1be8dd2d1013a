/*
 * Checks the handle that lets generic code fill, copy and describe an asset slot without knowing
 * its type. AssetRefField wraps a slot, either a shared pointer or an optional record, and Resolve
 * passes a path to the resolver registered for the slot's type. The path of a shared asset is
 * remembered by address, which Describe and PathOf rely on. Resolvers are registered outside the
 * fixture object, so SetUp adds them and TearDown must take them away again. Palette carries such
 * slots through Instantiate and the field dump.
 */
#include "platform/scene/AssetRef.h"

#include "SceneTestSupport.h"

#include "platform/scene/FieldDump.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Object.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Stand-ins for the render assets: one shared, one small record held by value.
struct RefSwatch {
    std::string name;
};

struct Chip {
    std::string name;
    int size = 0;
};

// Has neither a name nor a resolver, so it reaches the last fallback of Describe and the failure
// for an unknown type.
struct Unnamed {};

class Palette : public Behaviour {
public:
    std::shared_ptr<RefSwatch> main;
    std::vector<std::shared_ptr<RefSwatch>> extra;
    std::optional<Chip> chip;

    // Covers a shared slot, a list of them and a by-value slot. The dump test prints these names
    // in this order.
    void Fields(FieldVisitor& v) override {
        v.Field("main", main);
        v.Field("extra", extra);
        v.Field("chip", AssetRefField(chip));
    }
};

// A resolver over a fixed table of swatches, counting its calls; chips are made per call.
class AssetRefTest : public SceneTest {
protected:
    void SetUp() override {
        swatches["Swatch/Red"] = std::make_shared<RefSwatch>(RefSwatch{"Red"});
        swatches["Swatch/Blue"] = std::make_shared<RefSwatch>(RefSwatch{"Blue"});
        // The lambda captures the fixture to reach its table and counter, so it must be
        // unregistered before the fixture is destroyed.
        AssetResolvers::Register<RefSwatch>([this](std::string_view path, std::string* error) {
            ++calls;
            auto it = swatches.find(std::string(path));
            if (it == swatches.end()) {
                *error = "no swatch '" + std::string(path) + "'";
                return std::shared_ptr<RefSwatch>();
            }
            // Hands out the table's own pointer, so repeated resolves of one path share a single
            // asset.
            return it->second;
        });
        // Makes a new record per call with the path as its name and the path's length as its size:
        // "Chip/A" gives size 6.
        AssetResolvers::Register<Chip>([](std::string_view path, std::string*) {
            return std::make_shared<Chip>(Chip{std::string(path), int(path.size())});
        });
    }
    void TearDown() override {
        AssetResolvers::Unregister(typeid(RefSwatch));
        AssetResolvers::Unregister(typeid(Chip));
    }

    std::map<std::string, std::shared_ptr<RefSwatch>> swatches;
    int calls = 0;
};

TEST_F(AssetRefTest, ResolveSetsTheSlotFromThePathOrReportsWhyNot) {
    std::shared_ptr<RefSwatch> slot;
    AssetRefField field(slot);
    EXPECT_TRUE(field.empty());
    EXPECT_EQ(field.type(), std::type_index(typeid(RefSwatch)));

    std::string error;
    ASSERT_TRUE(field.Resolve("Swatch/Red", &error)) << error;
    EXPECT_EQ(slot, swatches["Swatch/Red"]) << "the resolver's shared asset, not a copy";
    EXPECT_FALSE(field.empty());

    EXPECT_FALSE(field.Resolve("Swatch/Green", &error));
    EXPECT_EQ(error, "no swatch 'Swatch/Green'");
    EXPECT_EQ(slot, swatches["Swatch/Red"]) << "a failed resolve keeps the old asset";

    std::shared_ptr<Unnamed> other;
    AssetRefField unresolvable(other);
    EXPECT_FALSE(unresolvable.Resolve("Anything", &error));
    EXPECT_EQ(error, "no resolver for assets of type (anonymous namespace)::Unnamed");

    EXPECT_TRUE(field.Resolve("", &error)) << "an empty path means no asset";
    EXPECT_EQ(slot, nullptr);
    // Only the Red and Green lookups reached the resolver; a type without one and an empty path
    // are settled earlier.
    EXPECT_EQ(calls, 2);
}

TEST_F(AssetRefTest, CopyFromSharesTheAssetAndRefusesAnotherType) {
    std::shared_ptr<RefSwatch> source = swatches["Swatch/Blue"];
    std::shared_ptr<RefSwatch> target;
    AssetRefField to(target);
    ASSERT_TRUE(to.CopyFrom(AssetRefField(source)));
    EXPECT_EQ(target, source);

    // The types differ, so the copy is refused even though the source holds a value.
    std::optional<Chip> chip = Chip{"Big", 9};
    EXPECT_FALSE(to.CopyFrom(AssetRefField(chip)));
    EXPECT_EQ(target, source) << "a refused copy changes nothing";

    // Between a shared slot and a by-value slot of the same type the record is copied.
    std::shared_ptr<Chip> sharedChip;
    AssetRefField(sharedChip).CopyFrom(AssetRefField(chip));
    // The shared slot started out null, so the copy has to create a record for it.
    ASSERT_NE(sharedChip, nullptr);
    EXPECT_EQ(sharedChip->size, 9);
    std::optional<Chip> valueChip;
    AssetRefField(valueChip).CopyFrom(AssetRefField(sharedChip));
    ASSERT_TRUE(valueChip.has_value());
    EXPECT_EQ(valueChip->name, "Big");

    std::shared_ptr<RefSwatch> none;
    // An empty source of the right type is a successful copy that clears the target, unlike the
    // refused one above.
    EXPECT_TRUE(to.CopyFrom(AssetRefField(none)));
    EXPECT_EQ(target, nullptr);
}

TEST_F(AssetRefTest, DescribeNamesThePathThenTheName) {
    std::shared_ptr<RefSwatch> resolved;
    AssetRefField(resolved).Resolve("Swatch/Red", nullptr);
    std::shared_ptr<RefSwatch> made = std::make_shared<RefSwatch>(RefSwatch{"Made in code"});
    std::shared_ptr<Unnamed> unnamed = std::make_shared<Unnamed>();
    std::shared_ptr<RefSwatch> empty;
    std::optional<Chip> chip;
    // The resolver stores the path as the chip's name, so only the quotes in the expected text
    // show that the name was used and not a remembered path.
    AssetRefField(chip).Resolve("Chip/A", nullptr);

    EXPECT_EQ(AssetRefField(resolved).Describe(), "Swatch/Red");
    EXPECT_EQ(AssetRefField(made).Describe(), "'Made in code'");
    EXPECT_EQ(AssetRefField(unnamed).Describe(), "(unnamed (anonymous namespace)::Unnamed)");
    EXPECT_EQ(AssetRefField(empty).Describe(), "null");
    // A by-value copy does not know where it came from.
    EXPECT_EQ(AssetRefField(chip).Describe(), "'Chip/A'");
}

TEST_F(AssetRefTest, ThePathIsForgottenWhenTheAssetDies) {
    std::string error;
    std::shared_ptr<Chip> chip;
    ASSERT_TRUE(AssetRefField(chip).Resolve("Chip/Temp", &error));
    // Kept as a lookup key only and not dereferenced after the reset. A leftover entry would give
    // this path to a later asset placed at the same address.
    const void* address = chip.get();
    EXPECT_EQ(AssetResolvers::PathOf(address), "Chip/Temp");
    // The slot is the sole owner of this chip, so the reset destroys it. A swatch would live on in
    // the fixture's table.
    chip.reset();
    EXPECT_EQ(AssetResolvers::PathOf(address), "");
}

TEST_F(AssetRefTest, InstantiateSharesAssetsAndCopiesValueRecords) {
    GameObject* original = GameObject::Create("Palette");
    Palette& palette = original->AddComponent<Palette>();
    palette.main = swatches["Swatch/Red"];
    // The null in the middle must keep its place in the clone's list.
    palette.extra = {swatches["Swatch/Blue"], nullptr, swatches["Swatch/Red"]};
    palette.chip = Chip{"Small", 2};

    GameObject* copy = Object::Instantiate(*original);
    const Palette& cloned = *copy->GetComponent<Palette>();
    EXPECT_EQ(cloned.main, palette.main);
    EXPECT_EQ(cloned.extra, palette.extra);
    ASSERT_TRUE(cloned.chip.has_value());
    EXPECT_EQ(cloned.chip->size, 2);
    EXPECT_EQ(swatches["Swatch/Red"].use_count(), 5) << "the table, two in each palette";
}

TEST_F(AssetRefTest, DumpShowsAssetFields) {
    GameObject* go = GameObject::Create("Palette");
    Palette& palette = go->AddComponent<Palette>();
    AssetRefField(palette.main).Resolve("Swatch/Red", nullptr);
    palette.extra = {std::make_shared<RefSwatch>(RefSwatch{"Loose"})};

    // Elements use the same wording as single slots: a path if resolved, a quoted name if made in
    // code, null if empty.
    EXPECT_EQ(FieldDump::Dump(palette), "(anonymous namespace)::Palette\n"
                                        "  main: Swatch/Red\n"
                                        "  extra: [1]\n"
                                        "    [0]: 'Loose'\n"
                                        "  chip: null\n");
}

} // namespace
