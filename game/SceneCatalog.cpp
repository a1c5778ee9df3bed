// The scene registry's entries: each scene class of the game under its class name.
#include "SceneCatalog.h"

#include "dressup/Dressup.h"
#include "engine/core/SceneRegistry.h"
#include "hairsalon/hair_sallon.h"
#include "makeover/MakeOver.h"
#include "makeup/MakeUp.h"
#include "shell/Level_selection.h"
#include "shell/Loading_screen.h"
#include "shell/MainMenu.h"
#include "shell/SplashActivity.h"

void registerScenes() {
    auto& registry = engine::SceneRegistry::getInstance();
    registry.add("SplashActivity", &SplashActivity::scene);
    registry.add("HelloWorld", &MainMenu::scene);
    registry.add("Level_selection", &Level_selection::scene);
    registry.add("Loading_screen", &Loading_screen::scene);
    registry.add("MakeOver", &MakeOver::scene, &MakeOver::pictures);
    registry.add("Dressup", &Dressup::scene, &Dressup::pictures);
    registry.add("MakeUp", &MakeUp::scene, &MakeUp::pictures);
    registry.add("hair_sallon", &hair_sallon::scene, &hair_sallon::pictures);
}
