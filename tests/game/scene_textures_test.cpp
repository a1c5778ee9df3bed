// Leaving a scene by any route lets go of every picture only it showed, and of their memory.

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "SceneFixture.h"
#include "engine/actions/Animation.h"
#include "engine/assets/TextureCache.h"
#include "engine/nodes/ParticleSystem.h"
#include "frame/GameState.h"
#include "frame/SceneFrame.h"

namespace pelindra::testing {
namespace {

// Every texture a node of the tree shows.
void collectShown(engine::Node* node, std::set<const engine::Texture2D*>& out) {
    // Collecting into a set counts a texture shared by several nodes once, which the byte sum in
    // the test relies on.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture())
        out.insert(sprite->getTexture());
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node);
        particles && particles->getTexture())
        out.insert(particles->getTexture());
    for (engine::Node* child : node->getChildren()) collectShown(child, out);
}

// One way out of a scene: leave is called on the open scene's frame, and next is the scene that
// must be running one frame later.
struct Route {
    const char* scene;
    const char* way;
    void (*leave)(SceneFrame&);
    const char* next;
};

const Route kRoutes[] = {
    {"Dressup", "home", [](SceneFrame& f) { f.home(nullptr); }, "HelloWorld"},
    {"Dressup", "more", [](SceneFrame& f) { f.more(nullptr); }, "Level_selection"},
    {"Dressup", "back", [](SceneFrame& f) { f.keyBackClicked(); }, "Level_selection"},
    {"MakeOver", "home", [](SceneFrame& f) { f.home(nullptr); }, "HelloWorld"},
    {"MakeUp", "back", [](SceneFrame& f) { f.keyBackClicked(); }, "Level_selection"},
};

class SceneTextures : public SceneFixture<SceneFrame>,
                      public ::testing::WithParamInterface<Route> {};

TEST_P(SceneTextures, LeavingDropsEveryPictureOnlyTheLeftSceneShowed) {
    const Route& route = GetParam();
    SceneFrame& left = openScene(route.scene, 10);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::vector<std::string> leftKeys = cache->cachedTextureKeys();
    ASSERT_GT(leftKeys.size(), 5u);
    const std::size_t liveInLeft = engine::Texture2D::liveBytes();

    route.leave(left);
    game().frames(1);
    ASSERT_EQ(dump()["scene"], route.next);
    std::set<const engine::Texture2D*> shown;
    collectShown(engine::Director::getInstance()->getRunningScene(), shown);
    std::size_t shownBytes = 0;
    for (const engine::Texture2D* t : shown) shownBytes += t->byteSize();
    for (const std::string& key : leftKeys) {
        const engine::Texture2D* kept = cache->textureForKey(key);
        if (kept) {
            EXPECT_TRUE(shown.count(kept)) << key << " stayed though nothing shows it ";
        }
    }
    EXPECT_LT(engine::Texture2D::liveBytes(), liveInLeft);
    // The wings' animation stays in the game state without the room's picture.
    if (state::anim_fly) {
        EXPECT_TRUE(state::anim_fly->getFrames().empty());
    }
    // What is still alive is what the new scene shows, and little else (labels' own pictures).
    EXPECT_LE(engine::Texture2D::liveBytes(), shownBytes + 4u * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Routes, SceneTextures, ::testing::ValuesIn(kRoutes),
                         [](const auto& param) {
                             // Scene and way together must be unique in kRoutes, since they form
                             // the test's name, such as Dressup_home.
                             return std::string(param.param.scene) + "_" + param.param.way;
                         });

class TrimmedSizes : public SceneFixture<SceneFrame>,
                     public ::testing::WithParamInterface<const char*> {};

// Every picture file's size, as the asset generator drew it.
std::map<std::string, std::pair<double, double>> drawnSizes() {
    std::ifstream in(std::string(PELINDRA_ASSETS) + "/manifest.json");
    // Parsing throws if the manifest cannot be read or is malformed, so the test fails instead of
    // going on with no sizes.
    const nlohmann::json manifest = nlohmann::json::parse(in);
    std::map<std::string, std::pair<double, double>> sizes;
    // Entries without a width are passed over, so a sprite showing such a file is not compared.
    for (const auto& f : manifest["files"])
        if (f.contains("width"))
            sizes[f["name"]] = {f["width"].get<double>(), f["height"].get<double>()};
    return sizes;
}

// Walks the dumped tree depth first and adds to both counters through references. Sprites whose
// image is not in the manifest or not in the cache are skipped without a failure, so the caller
// has to look at the counters to know that anything was compared.
void checkSizes(const nlohmann::json& node,
                const std::map<std::string, std::pair<double, double>>& sizes, int& checked,
                int& trimmed) {
    // The type is tested first because node is const, and [] on a const object requires the key to
    // exist; other kinds of node are thus never asked for an image.
    if (node.value("type", "") == "Sprite" && node["image"].is_string()) {
        const std::string image = node["image"];
        auto found = sizes.find(image);
        const engine::Texture2D* texture =
            engine::TextureCache::getInstance()->textureForKey(image);
        if (found != sizes.end() && texture) {
            ++checked;
            if (texture->isTrimmed()) ++trimmed;
            // The node is as big as the whole picture, and its box follows from that size.
            const double scaleX = node["scale"][0], scaleY = node["scale"][1];
            // Sizes are compared exactly and before scaling: trimming may shrink the stored
            // texture but must not show in the node's size.
            EXPECT_EQ(node["size"][0].get<double>(), found->second.first) << image;
            EXPECT_EQ(node["size"][1].get<double>(), found->second.second) << image;
            // A turned sprite's upright box is not simply size times scale, so only unrotated ones
            // are compared. The scale's sign is dropped because a mirrored sprite still has a
            // positive box: a width of 200 at scale -0.5 must give 100.
            if (node["rotation"].get<double>() == 0) {
                EXPECT_NEAR(node["bbox"][2].get<double>(), found->second.first * std::abs(scaleX),
                            1e-3)
                    << image;
                EXPECT_NEAR(node["bbox"][3].get<double>(), found->second.second * std::abs(scaleY),
                            1e-3)
                    << image;
            }
        }
    }
    for (const auto& child : node["children"]) checkSizes(child, sizes, checked, trimmed);
}

TEST_P(TrimmedSizes, SpritesOfTrimmedPicturesKeepTheWholePicturesSizeAndBox) {
    openScene(GetParam(), 5);
    // The counters guard against an empty pass: at least six sprites must have been compared, and
    // at least one must show a trimmed texture.
    int checked = 0, trimmed = 0;
    checkSizes(dump()["nodes"], drawnSizes(), checked, trimmed);
    EXPECT_GT(checked, 5);
    EXPECT_GT(trimmed, 0) << "the scene shows pictures with transparent margins";
}

// A scene added here must meet both minimum counts as well as the size checks.
INSTANTIATE_TEST_SUITE_P(Scenes, TrimmedSizes,
                         ::testing::Values("HelloWorld", "MakeOver", "MakeUp", "Dressup",
                                           "hair_sallon"));

}  // namespace
}  // namespace pelindra::testing
