// The main menu as a child sees it: the play and sound buttons whole, nothing of the princess
// drawn over them, whichever of her two pictures shows.

#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "ScenePicture.h"
#include "engine/nodes/Layer.h"

namespace pelindra::testing {
namespace {

class MainMenuPicture : public SceneFixture<engine::Layer> {
  protected:
    // Holds every moving thing where it is, so that two frames differ only by what the test
    // changes between them.
    static void freeze() {
        for (engine::Node* child : layer().getChildren()) child->stopAllActions();
    }
};

TEST_F(MainMenuPicture, NoPixelOfThePrincessLiesOverTheButtons) {
    BOOT_DRAWING_OR_SKIP();
    struct Shown {
        float after;  // seconds into the blink
        const char* picture;
    };
    for (const Shown shown :
         {Shown{0.5f, "mainscreen_girl1.png"}, Shown{2.0f, "mainscreen_girl2.png"}}) {
        SCOPED_TRACE(shown.picture);
        openScene("HelloWorld", 1);
        game().wait(shown.after);
        freeze();
        engine::Node& princess = node("princess");
        ASSERT_EQ(princess.imageName(), shown.picture);
        const Picture with = drawn(game());
        princess.setVisible(false);
        const Picture without = drawn(game());
        princess.setVisible(true);
        for (const char* button : {"play_menu", "sound_menu"}) {
            engine::Node& item = *node(button).getChildren().front();
            const PixelBox covered = changedBox(with, without, windowBox(item));
            EXPECT_TRUE(covered.empty())
                << "the princess covers " << button << " from window row " << covered.top << " to "
                << covered.bottom << ", columns " << covered.left << " to " << covered.right;
        }
    }
}

}  // namespace
}  // namespace pelindra::testing
