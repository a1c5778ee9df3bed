// MenuPanel: a row of menu items that lets every touch through to the scene beneath it.
#pragma once

#include <cstdarg>
#include <initializer_list>
#include <vector>

#include "engine/nodes/Menu.h"

// A row of items that takes touches at the ordinary priority 0 and lets them through: an item
// can sit on a shelf that is dragged, and the scene layer still sees every touch. A tap on an
// item fires its callback on the release, just before the scene's own handling of that release.
class MenuPanel : public engine::Menu {
  public:
    static MenuPanel* create();
    static MenuPanel* create(std::initializer_list<engine::MenuItem*> items);
    // Items given one by one as engine::MenuItem*, the list ended by a null:
    // create(first, second, nullptr). A null first item builds an empty panel.
    static MenuPanel* create(engine::MenuItem* first, ...);
    // The same with the items after the first in a va_list, for a variadic caller of its own.
    static MenuPanel* createWithItems(engine::MenuItem* first, va_list args);
    static MenuPanel* createWithArray(const std::vector<engine::MenuItem*>& items);
    const char* typeName() const override { return "MenuPanel"; }

  protected:
    int touchPriority() const override { return 0; }
    bool swallowsTouches() const override { return false; }
};
