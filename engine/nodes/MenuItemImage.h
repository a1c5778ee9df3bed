// MenuItemImage: a menu item shown by its normal, selected and disabled pictures.
#pragma once

#include <string>

#include "engine/nodes/MenuItem.h"

namespace engine {

class Sprite;
class SpriteFrame;

// A menu item shown by pictures: the normal one, the selected one while a finger is on it and
// the disabled one while disabled (each falls back to the normal picture when missing). Its
// content size is the normal picture's; tint and opacity go to every picture.
class MenuItemImage : public MenuItem {
  public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = {});
    static MenuItemImage* createWithSprites(Node* normal, Node* selected, Node* disabled,
                                            Callback callback = {});
    bool initWithSprites(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, Callback callback);
    const char* typeName() const override { return "MenuItemImage"; }
    std::string imageName() const override;

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    // Children of the item (so retained by it); null when absent.
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
