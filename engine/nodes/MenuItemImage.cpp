// MenuItemImage: loading its pictures, swapping them, and showing the right one for its state.
#include "engine/nodes/MenuItemImage.h"

#include "engine/nodes/Sprite.h"

namespace engine {

namespace {
// Keeps up to three pictures as children of one menu item and shows at most one of them. Creating
// from files turns the names into sprites and joins the sprite path, where replaceImage puts each
// picture in its slot. Picture swaps and state changes both end in updateImages, which picks the
// one to show.
Sprite* spriteForFile(const std::string& file) {
    // An empty name means no picture for that state, and its slot stays null.
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage* MenuItemImage::create() {
    return createWithSprites(nullptr, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string{}, std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return createAutoreleased<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback));
    });
}

MenuItemImage* MenuItemImage::createWithSprites(Node* normal, Node* selected, Node* disabled,
                                                Callback callback) {
    return createAutoreleased<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithSprites(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    // One sprite after the other, as they read: equal z keeps creation order on every compiler.
    Sprite* normal = spriteForFile(normalFile);
    Sprite* selected = spriteForFile(selectedFile);
    Sprite* disabled = spriteForFile(disabledFile);
    return initWithSprites(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::initWithSprites(Node* normal, Node* selected, Node* disabled,
                                    Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

std::string MenuItemImage::imageName() const {
    return normal_ ? normal_->imageName() : std::string{};
}

void MenuItemImage::replaceImage(Node*& slot, Node* image) {
    // Setting the same picture again must stop here: going on would remove the very child the slot
    // points to.
    if (slot == image) return;
    if (image) {
        addChild(image);
        // The picture's bottom-left corner goes on the item's own, so the normal picture covers
        // the rectangle that touches are tested against.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        // A tint or opacity set on the item earlier would otherwise be missing from a picture
        // added later.
        image->setColor(color_);
        image->setOpacity(opacity_);
    }
    // The slot holds no reference of its own, so it is overwritten right after the child it named
    // is released.
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Only the normal picture sets the size, so the touch area stays the same when another picture
    // is shown.
    setContentSize(normal_ ? normal_->getContentSize() : Size{});
    updateImages();
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    updateImages();
}

void MenuItemImage::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImages();
}

void MenuItemImage::updateImages() {
    Node* shown = normal_;
    // Disabled outranks selected: an item disabled while selected shows its disabled picture, or
    // the normal one if there is none.
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    // With no picture chosen, those present are all hidden: an enabled item with only a selected
    // picture shows nothing until it is selected.
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemImage::selected() {
    // The base call goes first because updateImages reads the state it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemImage::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    // Hidden pictures are tinted too, so a later change of state shows the right colour.
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setColor(color);
}

void MenuItemImage::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setOpacity(opacity);
}

}  // namespace engine
