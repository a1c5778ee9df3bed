// The hair salon scene: its hair pieces, styles, washing products, tools and their handlers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystem.h"
#include "frame/HairColours.h"
#include "frame/MenuPanel.h"
#include "frame/SceneFrame.h"
#include "frame/SlidingLayer.h"

// The hair salon: the princess sits above a scrolling shelf of thirteen tools. Her hair is eight
// pieces, each cut, restyled, tinted, wiggled or hidden on its own; washing products open a
// station of bottle, brush, shower and towel; the colour button swaps the tools for a shelf of
// swatches. Leaving for another activity saves a picture of the hair.
//
// Set-up, corner menu and leaving are in hair_sallon.cpp; the shelf callbacks and the touch
// handlers in hair_sallonTools.cpp; cutting in hair_sallonCutting.cpp; styling, drying and
// braids in hair_sallonStyling.cpp; washing in hair_sallonWashing.cpp; colouring in
// hair_sallonColour.cpp.
class hair_sallon : public SceneFrame {
    PELINDRA_SCENE(hair_sallon)

  public:
    // Every picture the build reads, as the game state stands (see hair_sallonPictures.cpp).
    static std::vector<std::string> pictures();
    // The hair pieces, in the order the restyling tools look for them.
    enum Piece {
        RightTop,
        RightMiddle,
        RightBottom,
        RightBack,
        LeftTop,
        LeftMiddle,
        LeftBottom,
        LeftBack,
        kPieces
    };
    // Piece styles.
    static constexpr int kPlain = 0, kCurly = 1, kStraight = 2, kBigRolls = 3, kSmallRolls = 4;
    static constexpr int kLong = 3, kMedium = 2, kShort = 1;
    // The washing products, and the three patches each works into foam.
    enum Product { Shampoo, Conditioner, Tonic, kProducts };
    static constexpr int kPatches = 3;
    static constexpr int kDrops = 4;
    static constexpr int kSwatches = hair_colours::kColours;

    // What the piece shows for a style and a length (3 long, 2 medium, 1 short).
    static const char* pieceImage(int piece, int style, int length);
    static const char* pieceName(int piece);
    // The tint swatch `tag` gives the hair; tag 0 (or out of range) gives none.
    static bool swatchTint(int tag, engine::Color3B& tint);

    ~hair_sallon() override;
    bool init() override;
    void onExit() override;

    // Tool shelf.
    void shampoo_method(engine::Ref* sender);
    void condisnr_method(engine::Ref* sender);
    void tonic_method(engine::Ref* sender);
    void comb_method(engine::Ref* sender);
    void dryer_method(engine::Ref* sender);
    void sciccer_method(engine::Ref* sender);
    void strgtner_method(engine::Ref* sender);
    void culer_method(engine::Ref* sender);
    void bigrol_method(engine::Ref* sender);
    void smallrol_method(engine::Ref* sender);
    void choticomb_method(engine::Ref* sender);
    void singlechoticomb_method(engine::Ref* sender);
    void color_method(engine::Ref* sender);
    void more_color(engine::Ref* sender);

    // Corner menu.
    void makeoverview(engine::Ref* sender);
    void makeupview(engine::Ref* sender);
    void dressupview(engine::Ref* sender);
    void reset(engine::Ref* sender);

    // Ends of animations and timed steps.
    void stop_anim();
    void remove_drop_method();
    void take_steam();
    void release_steam();
    void haircut();
    void hair_particals();
    void dryer_anim1(float dt);
    void dryer_anim2(float dt);
    void dryer_anim3(float dt);
    void dryer_anim4(float dt);
    void dryer_anim5(float dt);
    void dryer_anim6(float dt);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Scene state.
    engine::Vec2 touch_point{0, 0};
    std::array<int, kPieces> hair_length{};
    std::array<int, kPieces> hair_style{};
    int shampoo_held = 0;
    int scissors_held = 0;
    int straightener_held = 0;
    int curler_held = 0;
    int dryer_held = 0;
    int comb_held = 0;
    int brush_held = 0;
    int shower_held = 0;
    int towel_held = 0;
    int tonic_held = 0;
    int conditioner_held = 0;
    int big_roller_held = 0;
    int small_roller_held = 0;
    int double_braid_held = 0;
    int single_braid_held = 0;
    int shampoo_state = 0;
    int conditioner_state = 0;
    int tonic_state = 0;
    std::array<int, kPatches> foam_level{};
    int colour_mode = 0;
    engine::Vec2 snip_point{0, 0};
    engine::Color3B cut_tint{0, 0, 0};
    int cut_count = 0;

  private:
    struct MarkerPlace {
        int piece;
        float x, y;
    };
    // One way a tool is taken from the shelf: its held flag, sprite and button.
    struct Tool {
        int* held;
        engine::Sprite* sprite;
        engine::MenuItemImage* button;
    };

    // Set-up pieces.
    engine::Sprite* parkedSprite(const char* file, int z);
    void buildHair();
    void buildWashing();
    void buildToolShelf();
    void buildColourShelf();
    void buildCorner();
    engine::MenuItemImage* shelfButton(const char* file,
                                       void (hair_sallon::*callback)(engine::Ref*),
                                       const char* name);
    // The four water drops and the nine foam and cream patches.
    std::vector<engine::Sprite*> dropsAndPatches() const;
    void publish();
    void unpublish();

    // Leaving for another activity with a picture of the hair.
    void saveHairPicture(bool keepScissors, bool forgetFileLookups);

    // Shared steps.
    void park(engine::Node* node) const;
    void placeMarkers(std::initializer_list<MarkerPlace> places);
    void standardSix();
    void allEight();
    void backMarkersCovering();
    void backMarkersAtStart();
    void restorePieces();
    void short_hair_rule();
    void crownsBack();
    void openEyes();
    void closeEyes();
    void setToolButtonsEnabled(bool enabled);
    void setShelfScrolling(bool on);
    bool shelfAtRest() const;
    bool aboveShelfEdge() const;
    void armTool(int& flag);
    bool armedOnThisRelease(const int& flag) const;
    void putToolBack(Tool tool);
    void stopTakingTouches();
    void closeStation();
    void openWashingStation(int product);

    // Tools at work.
    void toolMoved();
    void toolEnded();
    void scissorsMoved();
    void cutPiece(int piece);
    void setPieceImage(int piece);
    void restyle(int style, bool bigRoller);
    void restylePiece(int piece, int style, bool bigRoller, bool curl);
    void curl();
    void comb();
    void dry();
    void dryerPutBack();
    void wiggleScale(int piece);
    void wiggleTurn(int piece);
    void doubleBraid();
    void singleBraid();
    void dropBraidTool(int& flag, engine::Sprite* tool, engine::MenuItemImage* button);
    void showTooShort();

    // Washing.
    void pickUpBottle(int product);
    void bottleMoved(int product);
    void brushTouched();
    void brushMoved();
    void showerMoved();
    void showerPutBack();
    void towelTouched();
    void towelMoved();
    void parkLathers();

    // Colour.
    void colourTouched();

    // The hair.
    std::array<engine::Sprite*, kPieces> pieces{};
    std::array<engine::Sprite*, kPieces> markers{};
    engine::Sprite* left_roll_overlay = nullptr;
    engine::Sprite* right_roll_overlay = nullptr;
    engine::Sprite* right_crown = nullptr;
    engine::Sprite* left_crown = nullptr;
    engine::Sprite* right_braid = nullptr;
    engine::Sprite* left_braid = nullptr;
    std::array<engine::Sprite*, 4> shine{};
    std::vector<engine::Sprite*> cut_hair;

    // The scene.
    engine::Label* too_short_label = nullptr;
    engine::Sprite* back_background = nullptr;
    engine::Sprite* front_background = nullptr;
    engine::Sprite* cloud = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* close_button = nullptr;
    engine::Sprite* eyes_open = nullptr;
    engine::Sprite* eyes_closed = nullptr;
    engine::Sprite* shelf = nullptr;

    // Tools.
    engine::Sprite* scissors = nullptr;
    engine::Sprite* straightener = nullptr;
    engine::Sprite* curler = nullptr;
    engine::Sprite* dryer = nullptr;
    engine::Sprite* comb_tool = nullptr;
    engine::Sprite* double_braid_tool = nullptr;
    engine::Sprite* single_braid_tool = nullptr;
    engine::Sprite* spray_probe = nullptr;
    engine::Sprite* big_roller = nullptr;
    engine::Sprite* small_roller = nullptr;

    // The washing station.
    engine::Sprite* brush = nullptr;
    engine::Sprite* shower = nullptr;
    std::array<engine::Sprite*, kDrops> water_drops{};
    std::array<engine::Sprite*, kPatches> shampoo_foam{};
    std::array<engine::Sprite*, kPatches> conditioner_foam{};
    std::array<engine::Sprite*, kPatches> tonic_cream{};
    std::array<engine::Sprite*, kProducts> bottles{};
    std::array<engine::Sprite*, kProducts> lathers{};
    engine::Sprite* towel = nullptr;
    engine::Sprite* head_target = nullptr;
    engine::ParticleSystem* shower_water = nullptr;
    std::array<engine::Sprite*, 4> steam{};

    // Shelves.
    SlidingLayer* tool_shelf = nullptr;
    SlidingLayer* colour_shelf = nullptr;
    MenuPanel* tool_panel = nullptr;
    MenuPanel* colour_panel = nullptr;
    std::array<engine::MenuItemImage*, kSwatches> swatches{};
    engine::MenuItemImage* shampoo_button = nullptr;
    engine::MenuItemImage* conditioner_button = nullptr;
    engine::MenuItemImage* tonic_button = nullptr;
    engine::MenuItemImage* comb_button = nullptr;
    engine::MenuItemImage* dryer_button = nullptr;
    engine::MenuItemImage* scissors_button = nullptr;
    engine::MenuItemImage* straightener_button = nullptr;
    engine::MenuItemImage* curler_button = nullptr;
    engine::MenuItemImage* big_roller_button = nullptr;
    engine::MenuItemImage* small_roller_button = nullptr;
    engine::MenuItemImage* double_braid_button = nullptr;
    engine::MenuItemImage* single_braid_button = nullptr;
    engine::MenuItemImage* colour_button = nullptr;
    std::vector<engine::MenuItemImage*> tool_buttons;

    // The flag a tool button raised on the release now being handled, and that frame.
    const int* armed_flag = nullptr;
    std::uint64_t armed_frame = 0;
};
