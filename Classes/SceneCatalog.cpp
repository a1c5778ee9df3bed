/*
 * Ties each scene's name to its static scene() function in the shared registry, so that other code
 * can open a scene by string without including its class.
 */
#include "SceneCatalog.h"

#include "Dressup.h"
#include "HelloWorld.h"
#include "Level_selection.h"
#include "Loading_screen.h"
#include "MakeOver.h"
#include "MakeUp.h"
#include "SplashActivity.h"
#include "engine/core/SceneRegistry.h"
#include "hair_sallon.h"

void registerScenes() {
    auto& registry = engine::SceneRegistry::shared();
    // Changing one of these strings means changing its callers too: Loading_screen asks for
    // MakeUp, MakeOver and Dressup, the demo tour for Level_selection.
    registry.add("SplashActivity", &SplashActivity::scene);
    registry.add("HelloWorld", &HelloWorld::scene);
    registry.add("Level_selection", &Level_selection::scene);
    registry.add("Loading_screen", &Loading_screen::scene);
    registry.add("MakeOver", &MakeOver::scene);
    registry.add("Dressup", &Dressup::scene);
    registry.add("MakeUp", &MakeUp::scene);
    registry.add("hair_sallon", &hair_sallon::scene);
}
