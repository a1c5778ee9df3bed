/*
 * Checks that a MenuPanel comes out the same whether its items arrive as a braced list, a
 * null-ended argument list, a va_list or a vector. Each test makes fresh items named after their
 * picture files, hands them to a factory and reads the panel back as its children's names in
 * order. Comparing names instead of pointers lets panels built from different item objects count
 * as equal.
 */
#include <cstdarg>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/nodes/MenuItemImage.h"
#include "frame/MenuPanel.h"

namespace pelindra::testing {
namespace {

class MenuPanelFactories : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
    }

    // Three items made afresh: an item belongs to one panel only.
    static std::vector<engine::MenuItem*> items() {
        std::vector<engine::MenuItem*> out;
        for (const char* file : {"home.png", "menu.png", "soundon.png"}) {
            engine::MenuItem* item = engine::MenuItemImage::create(file, file, [](engine::Ref*) {});
            // contents() reads this name back, so it has to differ from item to item for a wrong
            // order to show.
            item->setName(file);
            out.push_back(item);
        }
        return out;
    }

    // What a panel holds, in order, and how it stands.
    static std::vector<std::string> contents(const MenuPanel* panel) {
        std::vector<std::string> out;
        for (const engine::Node* child : panel->getChildren()) {
            EXPECT_EQ(child->getParent(), panel);
            out.push_back(child->getName());
        }
        return out;
    }
};

// A variadic caller of its own hands its list on.
MenuPanel* handedOn(engine::MenuItem* first, ...) {
    va_list args;
    va_start(args, first);
    // va_start leaves the list at the argument after first, which is why first is passed
    // separately.
    MenuPanel* panel = MenuPanel::createWithItems(first, args);
    va_end(args);
    return panel;
}

TEST_F(MenuPanelFactories, NullEndedListsBuildTheSamePanelAsAList) {
    const std::vector<engine::MenuItem*> listed = items();
    MenuPanel* reference = MenuPanel::create({listed[0], listed[1], listed[2]});
    ASSERT_NE(reference, nullptr);
    // Without this count, a factory that dropped its items could match an equally empty reference.
    ASSERT_EQ(contents(reference).size(), 3u);

    const std::vector<engine::MenuItem*> a = items();
    const std::vector<engine::MenuItem*> b = items();
    const std::vector<engine::MenuItem*> c = items();
    struct Case {
        const char* how;
        MenuPanel* panel;
    };
    const Case cases[] = {
        {"create(first, ...)", MenuPanel::create(a[0], a[1], a[2], nullptr)},
        {"createWithItems(first, args)", handedOn(b[0], b[1], b[2], nullptr)},
        {"createWithArray", MenuPanel::createWithArray(c)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        ASSERT_NE(k.panel, nullptr);
        EXPECT_STREQ(k.panel->typeName(), "MenuPanel");
        EXPECT_EQ(contents(k.panel), contents(reference));
        EXPECT_EQ(k.panel->getPosition(), reference->getPosition());
        EXPECT_EQ(k.panel->getContentSize(), reference->getContentSize());
        EXPECT_EQ(k.panel->isEnabled(), reference->isEnabled());
        EXPECT_EQ(k.panel->isTouchEnabled(), reference->isTouchEnabled());
    }
}

TEST_F(MenuPanelFactories, TheListEndsAtTheFirstNull) {
    // some[2] stands behind the null, so only two names may come back.
    const std::vector<engine::MenuItem*> some = items();
    EXPECT_EQ(contents(MenuPanel::create(some[0], some[1], nullptr, some[2])),
              (std::vector<std::string>{"home.png", "menu.png"}));
    // A null in first place ends the list at once: the result is an empty panel, not a null one,
    // since contents() dereferences it.
    EXPECT_TRUE(contents(MenuPanel::create(nullptr)).empty());
    EXPECT_TRUE(contents(handedOn(nullptr)).empty());
    EXPECT_TRUE(contents(MenuPanel::create()).empty());
}

}  // namespace
}  // namespace pelindra::testing
