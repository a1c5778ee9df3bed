// MenuPanel's factories: from nothing, a list, a null-ended argument list, a va_list or a vector.
#include "frame/MenuPanel.h"

// Gathers menu items in whatever form the caller has them and passes them on to createWithArray,
// which alone builds the panel, through createAutoreleased and initWithArray. The variadic create
// goes there by way of createWithItems.
MenuPanel* MenuPanel::create() {
    return createWithArray({});
}

MenuPanel* MenuPanel::create(std::initializer_list<engine::MenuItem*> items) {
    return createWithArray(std::vector<engine::MenuItem*>(items));
}

MenuPanel* MenuPanel::create(engine::MenuItem* first, ...) {
    va_list args;
    va_start(args, first);
    MenuPanel* panel = createWithItems(first, args);
    va_end(args);
    return panel;
}

MenuPanel* MenuPanel::createWithItems(engine::MenuItem* first, va_list args) {
    std::vector<engine::MenuItem*> items;
    // The test comes before va_arg, so a null first item ends the loop without reading the
    // argument list.
    for (engine::MenuItem* item = first; item; item = va_arg(args, engine::MenuItem*))
        items.push_back(item);
    return createWithArray(items);
}

MenuPanel* MenuPanel::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return engine::createAutoreleased<MenuPanel>(
        [&](MenuPanel& panel) { return panel.initWithArray(items); });
}
