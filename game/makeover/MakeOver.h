// The facial treatment scene: the face's blemishes, the eleven-tool shelf, the masks, the finale.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/nodes/ParticleSystem.h"
#include "frame/MenuPanel.h"
#include "frame/SceneFrame.h"

// The facial treatment: the princess's face fills the screen, covered with dust, pimples,
// blackheads, stray eyebrow hairs, dark circles and dark lips. Eleven tools on a paged shelf
// along the bottom clean them away one at a time; three face masks are painted on with a brush
// and washed off with a shower. When everything is clean a star burst plays and the player moves
// on to the make-up studio.
//
// Set-up, shelf paging, corner menu and the finale are in MakeOver.cpp; the tools and the touch
// handlers in MakeOverTools.cpp; the masks in MakeOverMasks.cpp.
class MakeOver : public SceneFrame {
    PELINDRA_SCENE(MakeOver)

  public:
    // Every picture the build reads, as the game state stands (see MakeOverPictures.cpp).
    static std::vector<std::string> pictures();
    static constexpr int kMasks = 3;
    static constexpr int kWhitePimples = 10;
    static constexpr int kRedPimples = 9;
    static constexpr int kLeftHairs = 7;
    static constexpr int kRightHairs = 6;
    static constexpr int kDrops = 5;
    static constexpr int kLastPage = 8;
    // Where a pulled hair or a squeezed red pimple goes, in unscaled window points.
    static constexpr float kRemovedX = 1000;
    static constexpr float kRemovedY = 1000;

    bool init() override;

    // Shelf paging.
    void next_method(engine::Ref* sender);
    void prev_method(engine::Ref* sender);

    // Section buttons.
    void makeupview(engine::Ref* sender);
    void dressupview(engine::Ref* sender);
    void hairview(engine::Ref* sender);

    // Tool buttons on the shelf.
    void nose_dont_remove_method(engine::Ref* sender);
    void plucer_method(engine::Ref* sender);
    void steam_method(engine::Ref* sender);
    void pimple_method(engine::Ref* sender);
    void iroll_method(engine::Ref* sender);
    void dark_mask_method(engine::Ref* sender);
    void plate_kakdi_method(engine::Ref* sender);
    void plastic_blower_method(engine::Ref* sender);
    void bottle_1_method(engine::Ref* sender);
    void bottle_2_method(engine::Ref* sender);
    void bottle_3_method(engine::Ref* sender);
    void close(engine::Ref* sender);

    // Timed steps.
    void nose_clock_method();
    void kakdi_clock_method();
    void kakdio_hieend();
    void plastic_hiddne();
    void plastic_actiondone();
    void all_chack(float dt);
    void partical(float dt);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // The completion test of all_chack, without its consequences.
    bool everythingClean() const;

  private:
    // Set-up pieces.
    void buildFace();
    void buildToolSprites();
    void buildPagingMenu();
    void buildToolShelf();
    void buildBlemishes();
    void buildMaskUtensils();
    void buildCucumbers();
    // A sprite the scene keeps: added at its design point and named after its field.
    struct Placed {
        engine::Sprite** field;
        const char* name;
        const char* file;
        float x, y;
        int z;
        bool hidden = false;
    };
    void place(std::initializer_list<Placed> sprites);
    engine::MenuItemImage* shelfButton(const char* file, void (MakeOver::*callback)(engine::Ref*));

    // Tools.
    engine::Vec2 touchPoint(const std::vector<engine::Touch*>& touches) const;
    engine::Vec2 offset(engine::Vec2 p, float dx, float dy) const {
        return {p.x + dx * sx_, p.y + dy * sy_};
    }
    // Whether the release that fires a tool button or the plate may take it.
    bool buttonTapCounts() const;
    bool armPlainTool(engine::MenuItemImage* button, engine::Node* tool, int state);
    void putToolAway(engine::MenuItemImage* button, engine::Node* tool);
    // Touch and the shelf come back at the end of a step, unless the face is done by then.
    void shelfBackOn();
    void touchBackOn();
    // The finished face ends the touch in progress as a lifted finger would, starting nothing.
    void dropWhatIsHeld();
    void toolMoved(engine::Vec2 p);
    void toolEnded(engine::Vec2 p);
    void noseReleased();
    void kakdiReleased();
    void setKakdiBlockedButtonsEnabled(bool enabled);
    void parkCucumbers();
    void setPlateImage(const char* file);
    void setPagingShown(bool shown);

    // Masks.
    int maskInUse() const;  // 1 … 3 in mask mode, else 0
    void chooseBottle(int n);
    void maskBegan(engine::Vec2 p);
    void maskMoved(engine::Vec2 p);
    void maskEnded();
    void brushMoved(int i, engine::Vec2 p);
    void towelMoved(int i, engine::Vec2 p);
    void showerMoved(int i, engine::Vec2 p);
    void waterRise(int n);
    void parkUtensils();

  public:
    // Scene state.
    int tool_state = 0;
    std::array<int, kMasks> mask_tool{};
    int kakdi_phase = 0;
    int kakdi_done = 0;
    int plastic_done = 0;
    int panel_page = 1;
    engine::Vec2 last_touch{0, 0};

  private:
    bool face_done = false;  // everything clean: the finale plays and no tool is taken again
    // The face.
    engine::Sprite* background = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* eyebrows = nullptr;
    engine::Sprite* eyes = nullptr;
    engine::Sprite* mask_layer = nullptr;
    engine::Sprite* dust_1 = nullptr;
    engine::Sprite* dust_2 = nullptr;
    engine::Sprite* nose_dots = nullptr;
    engine::Sprite* cap = nullptr;
    engine::Sprite* shelf = nullptr;
    engine::Sprite* right_dark_circle = nullptr;
    engine::Sprite* left_dark_circle = nullptr;
    std::array<engine::Sprite*, kWhitePimples> white_pimples{};
    std::array<engine::Sprite*, kRedPimples> red_pimples{};
    std::array<engine::Sprite*, kLeftHairs> left_hairs{};
    std::array<engine::Sprite*, kRightHairs> right_hairs{};
    std::array<engine::Sprite*, kDrops> water_drops{};
    engine::Sprite* dark_lips = nullptr;
    engine::Sprite* dark_lips_mask = nullptr;

    // Tools under the finger and their invisible probes.
    engine::Sprite* blackhead_remover = nullptr;
    engine::Sprite* film_blower = nullptr;
    engine::Sprite* plastic_film = nullptr;
    engine::Sprite* plucker = nullptr;
    engine::Sprite* plucker_probe = nullptr;
    engine::Sprite* nose_clock = nullptr;
    engine::Sprite* nose_clock_hand = nullptr;
    engine::Sprite* steamer = nullptr;
    engine::ParticleSystem* steam_smoke = nullptr;
    engine::Sprite* pimple_tool = nullptr;
    engine::Sprite* pimple_probe = nullptr;
    engine::Sprite* iron_roll = nullptr;
    engine::Sprite* iron_roll_probe = nullptr;
    std::array<engine::Sprite*, 2> kakdi{};
    engine::Sprite* kakdi_clock = nullptr;
    engine::Sprite* kakdi_clock_hand = nullptr;
    engine::Sprite* dark_lips_remover = nullptr;

    // Mask utensils, one set per mask.
    std::array<engine::Sprite*, kMasks> towels{};
    std::array<engine::Sprite*, kMasks> bottles{};
    std::array<engine::Sprite*, kMasks> brushes{};
    std::array<engine::Sprite*, kMasks> showers{};
    std::array<engine::ParticleSystem*, kMasks> shower_water{};
    engine::Menu* close_menu = nullptr;

    // Shelf and paging.
    engine::Menu* paging_menu = nullptr;
    engine::MenuItemImage* pre_item = nullptr;
    engine::MenuItemImage* next_item = nullptr;
    MenuPanel* tool_panel = nullptr;
    engine::MenuItemImage* bottle_3_button = nullptr;
    engine::MenuItemImage* nose_button = nullptr;
    engine::MenuItemImage* bottle_2_button = nullptr;
    engine::MenuItemImage* plucker_button = nullptr;
    engine::MenuItemImage* steam_button = nullptr;
    engine::MenuItemImage* pimple_button = nullptr;
    engine::MenuItemImage* iroll_button = nullptr;
    engine::MenuItemImage* bottle_1_button = nullptr;
    engine::MenuItemImage* plate_button = nullptr;
    engine::MenuItemImage* blower_button = nullptr;
    engine::MenuItemImage* dark_mask_button = nullptr;
};
