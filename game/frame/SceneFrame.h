// SceneFrame, the base of every screen: set-up, layout in design points, corner menu, routes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

// The factory pair and the dump's class name every scene class has. Class is a type name, and
// a type name in a return type cannot stand in parentheses. PELINDRA_SCENE_NAMED gives the dump
// a name apart from the class's, where the class was renamed and the dump's name is outward.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PELINDRA_SCENE_NAMED(Class, dumpName)            \
  public:                                                \
    static engine::Scene* scene() {                      \
        return SceneFrame::wrapInScene(Class::create()); \
    }                                                    \
    static Class* create() {                             \
        return engine::createAutoreleased<Class>();      \
    }                                                    \
    const char* typeName() const override {              \
        return dumpName;                                 \
    }
#define PELINDRA_SCENE(Class) PELINDRA_SCENE_NAMED(Class, #Class)
// NOLINTEND(bugprone-macro-parentheses)

// What every screen of the game shares: the set-up calls, the layout in design points, the
// corner menu with its sound and settings buttons, the home, more and back-key routes, and the
// section buttons that lead through the loading screen.
class SceneFrame : public engine::Layer {
  public:
    static engine::Scene* wrapInScene(engine::Layer* layer);

    // The engine's texture cache lets go of every texture no node holds.
    static void dropIdleTextures();

    // Corner-menu callbacks.
    void home(engine::Ref* sender);
    void more(engine::Ref* sender);
    void sound(engine::Ref* sender);
    void setting(engine::Ref* sender);
    void keyBackClicked() override;

  protected:
    enum class Promotion { HideFirst, ShowLast, HideLast };
    struct Setup {
        const char* screenName = nullptr;  // usage report; none for the splash
        std::optional<bool> homeScreenPopup;
        Promotion promotion = Promotion::HideLast;
        bool touch = true;
    };

    // The engine layer's initialisation and the common calls before the scene's own nodes:
    // usage report, home-screen pop-up, back key, touch, window size and factors.
    bool initFrame(const Setup& setup);
    // The common calls after the scene's own nodes (the promotion button).
    void finishFrame();

  public:
    // Layout: a design point in window points, and full-window art scaled by the factors.
    engine::Vec2 at(float x, float y) const { return {x * sx_, y * sy_}; }
    engine::Sprite* addSprite(const char* file, float x, float y, int z = 0);
    // A button: an image item (normal and selected the same file) scaled like the art, alone
    // in a menu of its own placed at the point.
    engine::Menu* addButton(const char* file, std::function<void()> callback, float x, float y,
                            int z, engine::MenuItemImage** item = nullptr);
    const engine::Size& winSize() const { return win_; }

  protected:
    struct CornerButton {
        const char* image;
        std::function<void()> callback;
        engine::Vec2 unfolded;  // design point when the menu is unfolded
        bool hidden = false;    // built hidden and disabled: never seen, never tapped
        int z = -1;             // -1: the scene's corner z
        bool isSound = false;   // its images follow the sound state
    };
    // The buttons every corner menu has, unfolding to x 69 and the given y.
    CornerButton homeButton(float y);
    CornerButton moreButton(float y);
    CornerButton soundButton(float y);
    // Stacks the buttons at the settings point in the order given, then the settings button.
    void buildCornerMenu(engine::Vec2 settingsPoint, int z, std::vector<CornerButton> buttons,
                         int settingsZ = -1);
    // Every menu of the corner stack, the settings menu last.
    std::vector<engine::Menu*> cornerMenus() const;
    // The sound button's picture for the current sound state.
    static const char* soundImage();

    // A section button: raise the flag and go through the loading screen.
    void openThroughLoading(int& flag);

    static void openMainMenu();
    static void openSectionSelection();
    // Replaces the running scene with the game's scene of that class name, taken from the
    // catalogue. False, with a log line, when this build has no such scene.
    static bool openScene(const char* name);

    // The release that fires a tool button does not end the tool the button armed: the tool
    // follows the finger through the next touch and is put away when that touch ends. A tool
    // button's callback (it runs on the release, just before the scene's own touch-end
    // handling of that same release) calls armToolOnThisRelease(); the scene's touch-end
    // handling asks releaseEndsTool() before putting a tool away. The mark lasts only for the
    // input of the frame it was made in, so a release the scene never sees cannot carry it on
    // to a later touch.
    void armToolOnThisRelease();
    bool releaseEndsTool();

    // A tap on a tool or swatch is taken wherever the touch before it lay: the rows' height
    // guards are for a finger that slid along the row onto a button. The scene's touch
    // handlers note each touch's begin, moves and end; a button's callback, which runs on the
    // release before the scene's own end, asks whether that touch is still a plain tap (the
    // scene saw it go down and it never moved).
    void noteTouchBegan() { tapping_ = true; }
    void noteTouchMoved() { tapping_ = false; }
    void noteTouchEnded() { tapping_ = false; }
    bool releaseIsATap() const { return tapping_; }

    engine::Size win_;
    float sx_ = 1;
    float sy_ = 1;
    int settings_open = 1;
    engine::MenuItemImage* sound_item = nullptr;
    engine::Menu* settings_menu = nullptr;

  private:
    struct Folding {
        engine::Menu* menu;
        engine::Vec2 unfolded;
    };
    std::vector<Folding> corner_;
    engine::Vec2 settingsPoint_;
    Promotion promotion_ = Promotion::HideLast;
    std::optional<std::uint64_t> toolArmedInFrame_;
    bool tapping_ = false;
};
