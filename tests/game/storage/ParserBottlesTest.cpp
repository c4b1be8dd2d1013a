#include "game/core/GameState.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A scene with the mesh libraries the bottle lookups read, built in code: "All Polishes2"
// holds one child per brand key with its glass and polish, and the caps are scene objects.
class ParserBottlesTest : public ::testing::Test {
protected:
    Runtime runtime;

    ParserBottlesTest() { GameState::Reset(); }
    ~ParserBottlesTest() override { GameState::Reset(); }

    static void WithMesh(GameObject* go, const std::string& mesh) {
        go->AddComponent<MeshFilter>().sharedMesh = std::make_shared<Mesh>(mesh);
    }

    static void BuildLibraries() {
        GameObject* library = GameObject::Create("All Polishes2");
        // The two last keys hold the same pair of meshes, as the resource store hands out.
        const auto lGlass = std::make_shared<Mesh>("LStaklo");
        const auto lPolish = std::make_shared<Mesh>("LLak");
        for (const char* key : {"Fenwick", "JuniperPolish_1", "JuniperPolish_2"}) {
            GameObject* brand = GameObject::Create(key, &library->transform());
            const bool l = std::string(key).starts_with("Juniper");
            const std::string stem = l ? "L" : key;
            GameObject* glass = GameObject::Create(stem + "Staklo", &brand->transform());
            GameObject* polish = GameObject::Create(stem + "Lak", &brand->transform());
            glass->AddComponent<MeshFilter>().sharedMesh =
                l ? lGlass : std::make_shared<Mesh>(stem + "Staklo");
            polish->AddComponent<MeshFilter>().sharedMesh =
                l ? lPolish : std::make_shared<Mesh>(stem + "Lak");
        }
        for (int n = 1; n <= 11; ++n) {
            const std::string name = "poklopac_" + std::to_string(n);
            WithMesh(GameObject::Create(name), name);
        }
    }

    static std::optional<std::string> Name(const std::shared_ptr<Mesh>& mesh) {
        return mesh ? std::optional(mesh->name) : std::nullopt;
    }
};

TEST_F(ParserBottlesTest, LookupsByBrandKeyAndCapNumber) {
    runtime.CreateScene("FARBANJE scena", 1);
    BuildLibraries();
    LogCapture log;
    EXPECT_EQ(Name(Parser::GetMeshStaklo("JuniperPolish_2")), "LStaklo");
    EXPECT_EQ(Parser::GetMeshStaklo("JuniperPolish_1"), Parser::GetMeshStaklo("JuniperPolish_2"));
    EXPECT_EQ(Name(Parser::GetMeshLak("Fenwick")), "FenwickLak");
    EXPECT_EQ(Name(Parser::GetMeshLak("Nowhere")), std::nullopt);
    EXPECT_EQ(Name(Parser::GetMeshStaklo("")), std::nullopt);
    EXPECT_FALSE(log.Contains(LogType::Log, "return ZERO"));

    struct Cap {
        int index;
        std::optional<std::string> mesh;
    };
    for (const Cap& c : {Cap{1, "poklopac_1"}, Cap{11, "poklopac_11"}, Cap{0, std::nullopt},
                         Cap{12, std::nullopt}, Cap{-3, std::nullopt}}) {
        log.Clear();
        EXPECT_EQ(Name(Parser::getMeshPoklopca(c.index)), c.mesh) << c.index;
        EXPECT_EQ(log.Contains(LogType::Log, "return ZERO"), !c.mesh) << c.index;
    }
}

// The maps are built once per scene: the return to the main menu drops them, and the next
// scene's lookups read that scene's libraries.
TEST_F(ParserBottlesTest, ClearAllMakesTheNextSceneBuildItsOwnMaps) {
    Scene& first = runtime.CreateScene("FARBANJE scena", 1);
    BuildLibraries();
    const std::shared_ptr<Mesh> glass = Parser::GetMeshStaklo("Fenwick");
    const std::shared_ptr<Mesh> cap = Parser::getMeshPoklopca(4);
    ASSERT_TRUE(glass && cap);
    runtime.UnloadScene(first);
    EXPECT_EQ(Parser::GetMeshStaklo("Fenwick"), glass) << "kept while the process runs";
    Parser::ClearAll();
    runtime.SetActiveScene(runtime.CreateScene("FARBANJE scena", 1));
    BuildLibraries();
    EXPECT_NE(Parser::GetMeshStaklo("Fenwick"), glass);
    EXPECT_NE(Parser::getMeshPoklopca(4), cap);
}

// Looked up in a scene without the libraries, nothing is found and nothing is cached, so a
// scene that has them still gets its meshes.
TEST_F(ParserBottlesTest, AMissingLibraryIsLoggedAndNotRemembered) {
    runtime.CreateScene("FARBANJE scena", 1);
    LogCapture log;
    EXPECT_EQ(Parser::GetMeshLak("Fenwick"), nullptr);
    EXPECT_EQ(Parser::getMeshPoklopca(2), nullptr);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
    EXPECT_FALSE(Parser::dicMeshLak || Parser::listMeshPoklopci);
    BuildLibraries();
    EXPECT_EQ(Name(Parser::GetMeshLak("Fenwick")), "FenwickLak");
    EXPECT_EQ(Name(Parser::getMeshPoklopca(2)), "poklopac_2");
}

} // namespace
