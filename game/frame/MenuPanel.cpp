#include "frame/MenuPanel.h"

MenuPanel* MenuPanel::create() {
    return createWithArray({});
}

MenuPanel* MenuPanel::create(std::initializer_list<engine::MenuItem*> items) {
    return createWithArray(std::vector<engine::MenuItem*>(items));
}

MenuPanel* MenuPanel::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return engine::createAutoreleased<MenuPanel>(
        [&](MenuPanel& panel) { return panel.initWithArray(items); });
}
