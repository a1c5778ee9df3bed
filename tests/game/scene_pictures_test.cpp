// Each activity's list of pictures names exactly what its build reads, whatever was chosen.

#include <set>
#include <string>

#include "GameFixture.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/SceneRegistry.h"
#include "frame/GameState.h"

namespace pelindra::testing {
namespace {

// One test case: the scene to build, a label for the test's name, and the change to the game state
// made before the build.
struct Choice {
    const char* scene;
    const char* look;
    void (*choose)();
};

void asAtLoad() {}
void everythingElse() {
    state::var_hair = 4;
    state::var_crown = 3;
    state::var_earing = 5;
    state::var_dress = 4;
    state::var_wing = 4;
    state::var_breslet = 6;
    state::var_shoues = 3;
    state::var_neckless = 2;
    state::var_hair_color = 9;
    state::Sound_int = state::Sound_int == 0 ? 1 : 0;
}

const Choice kChoices[] = {
    {"Dressup", "as at load", asAtLoad},     {"Dressup", "everything else", everythingElse},
    {"MakeUp", "as at load", asAtLoad},      {"MakeUp", "everything else", everythingElse},
    {"MakeOver", "as at load", asAtLoad},    {"MakeOver", "everything else", everythingElse},
    {"hair_sallon", "as at load", asAtLoad},
};

class ScenePictures : public GameFixture, public ::testing::WithParamInterface<Choice> {};

// A picture the list leaves out is decoded late, on the game's thread; one it names that the
// build does not read is decoded for nothing.
TEST_P(ScenePictures, ListNamesExactlyWhatTheBuildReads) {
    const Choice& choice = GetParam();
    boot();
    choice.choose();
    // Whatever boot() cached has to go before the build, or its keys would be counted below as
    // pictures this scene read.
    engine::TextureCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    const auto& registry = engine::SceneRegistry::getInstance();
    const std::vector<std::string> list = registry.pictures(choice.scene);
    ASSERT_NE(registry.create(choice.scene), nullptr);
    std::set<std::string> read;
    // Keys starting with "engine:" are left out of the comparison; rfind from position 0 matches
    // only at the very start of the key.
    for (const std::string& key : engine::TextureCache::getInstance()->cachedTextureKeys())
        if (key.rfind("engine:", 0) != 0) read.insert(key);
    // The set folds repeated names together, so a size below the list's own means a duplicate. The
    // two loops after it then compare in both directions, and each reports every picture that
    // differs by name.
    const std::set<std::string> named(list.begin(), list.end());
    EXPECT_EQ(named.size(), list.size()) << "a picture is named twice";
    for (const std::string& name : read)
        EXPECT_TRUE(named.count(name)) << name << " is read but not on the list";
    for (const std::string& name : named)
        EXPECT_TRUE(read.count(name)) << name << " is on the list but not read";
    game().frames(1);
}

INSTANTIATE_TEST_SUITE_P(, ScenePictures, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<Choice>& param) {
                             std::string name =
                                 std::string(param.param.scene) + "_" + param.param.look;
                             // Test names may hold only letters, digits and underscores, so
                             // "Dressup" with "as at load" becomes Dressup_as_at_load.
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace pelindra::testing
