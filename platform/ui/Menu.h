#pragma once
// Menus of image items.
//
// A Menu is a node whose children are its items; it takes touches through one claiming,
// swallowing listener. A touch-down claims only when the menu is shown (it and every node
// above it visible), enabled, and the touch lies on an item that is visible and enabled
// (front-most item first); otherwise the touch goes on to whatever lies beneath. The item
// under a held touch shows its selected picture; moving onto another item selects that one
// instead. A click is the touch coming up while still on the selected item: the item's
// callback is called with the item as sender. Disabling the menu or the item while the touch
// is down ends it without a click. A menu's position starts at (0, 0).

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/draw/Sprite.h"
#include "platform/input/EventListener.h"

namespace platform {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  std::string className() const override { return "MenuItem"; }

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }

  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  // Calls the callback (when enabled).
  virtual void activate();

  MenuItem();

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const Callback& callback = {});
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage, const Callback& callback);
  bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disabledImage,
            const Callback& callback);

  std::string className() const override { return "MenuItemImage"; }

  // Replace the pictures; the item's size follows the normal picture.
  void setNormalImage(Sprite* sprite);
  void setSelectedImage(Sprite* sprite);
  void setDisabledImage(Sprite* sprite);
  void setNormalImage(const std::string& fileName);
  void setSelectedImage(const std::string& fileName);
  void setDisabledImage(const std::string& fileName);
  Sprite* getNormalImage() const { return normal_.get(); }
  Sprite* getSelectedImage() const { return selected_.get(); }
  Sprite* getDisabledImage() const { return disabled_.get(); }
  // The picture shown now: selected while pressed, disabled while disabled (when there is
  // one), otherwise normal.
  Sprite* shownImage() const;

  void draw(DrawList& list, const DrawState& state) override;

 private:
  RefPtr<Sprite> normal_, selected_, disabled_;
};

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  bool init(const std::vector<MenuItem*>& items);

  std::string className() const override { return "Menu"; }

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // The item being pressed now, or null.
  MenuItem* getSelectedItem() const { return selectedItem_.get(); }
  // The front-most visible, enabled item under the world point, or null.
  MenuItem* itemAt(Vec2 world) const;

  void onEnter() override;
  void onExit() override;

  Menu();
  ~Menu() override;

 private:
  bool canReceiveTouch() const;
  void finishTouch(bool click);

  RefPtr<SingleTouchListener> listener_;
  RefPtr<MenuItem> selectedItem_;
  RefPtr<Touch> touch_;
  bool enabled_ = true;
};

}  // namespace platform
