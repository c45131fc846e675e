/*
 * Turns touches on a group of items into selection changes and at most one callback per touch. The
 * menu's single listener stores the claimed touch and the item under it, and the later phases act
 * on that stored pair. Every way a claimed touch can end, whether release, cancel, disabling or
 * leaving the scene, goes through finishTouch, which clears the pair before a callback can run.
 * Items keep their own enabled and selected flags, from which an image item chooses its picture.
 */
#include "platform/ui/Menu.h"

#include <algorithm>

#include "platform/input/EventDispatcher.h"
#include "platform/ui/Widget.h"

namespace platform {

// ---- MenuItem -------------------------------------------------------------------------------

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Shows the item as released at once, even while the menu still holds a touch on it.
  if (!enabled) unselected();
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may drop the last other reference to this item, so one is held until it returns.
  RefPtr<MenuItem> keepAlive(this);
  Callback callback = callback_;  // the callback may replace itself
  callback(this);
}

// ---- MenuItemImage --------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
  // With an empty disabled name there is no disabled picture, so a disabled item goes on showing
  // its normal one.
  return createObject<MenuItemImage>(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
  return createObject<MenuItemImage>(normalImage, selectedImage, disabledImage, callback);
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, const Callback& callback) {
  setNormalImage(normalImage);
  setSelectedImage(selectedImage);
  setDisabledImage(disabledImage);
  setCallback(callback);
  return true;
}

void MenuItemImage::setNormalImage(Sprite* sprite) {
  normal_ = sprite;
  // Menu::itemAt tests against the content size, so the normal picture also sets the area that can
  // be pressed, whichever picture is shown.
  setContentSize(sprite ? sprite->getContentSize() : Size());
}
void MenuItemImage::setSelectedImage(Sprite* sprite) { selected_ = sprite; }
void MenuItemImage::setDisabledImage(Sprite* sprite) { disabled_ = sprite; }

void MenuItemImage::setNormalImage(const std::string& fileName) {
  setNormalImage(fileName.empty() ? nullptr : Sprite::create(fileName));
}
void MenuItemImage::setSelectedImage(const std::string& fileName) {
  setSelectedImage(fileName.empty() ? nullptr : Sprite::create(fileName));
}
void MenuItemImage::setDisabledImage(const std::string& fileName) {
  setDisabledImage(fileName.empty() ? nullptr : Sprite::create(fileName));
}

Sprite* MenuItemImage::shownImage() const {
  if (!isEnabled() && disabled_) return disabled_.get();
  if (isSelected() && selected_) return selected_.get();
  return normal_.get();
}

void MenuItemImage::draw(DrawList& list, const DrawState& state) {
  Sprite* image = shownImage();
  if (!image) return;
  // Each picture is laid at the item's bottom-left corner, as the item's own content.
  image->draw(list, state);
}

// ---- Menu -----------------------------------------------------------------------------------

Menu::Menu() : listener_(SingleTouchListener::create()) {
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    // One touch at a time: a second finger is refused while touch_ is set, so selectedItem_
    // belongs to a single touch.
    if (touch_ || !canReceiveTouch()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    touch_ = touch;
    selectedItem_ = item;
    item->selected();
    return true;
  };
  listener_->onTouchMoved = [this](Touch* touch, Event*) {
    if (touch_.get() != touch) return;
    // Catches a menu or ancestor hidden during the touch; setEnabled(false) has already finished
    // the touch by itself.
    if (!canReceiveTouch()) {
      finishTouch(false);
      return;
    }
    MenuItem* item = itemAt(touch->getLocation());
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // This may be null when the touch slides off the items. The touch stays claimed, and sliding
    // onto an item again selects it.
    selectedItem_ = item;
    if (item) item->selected();
  };
  listener_->onTouchEnded = [this](Touch* touch, Event*) {
    if (touch_.get() != touch) return;
    // The hit test is repeated here because the item may have been hidden, disabled or moved since
    // the last move event. It must come before finishTouch, which clears selectedItem_.
    bool click = canReceiveTouch() && selectedItem_ && itemAt(touch->getLocation()) == selectedItem_.get();
    finishTouch(click);
  };
  listener_->onTouchCancelled = [this](Touch* touch, Event*) {
    if (touch_.get() == touch) finishTouch(false);
  };
}

Menu::~Menu() = default;

Menu* Menu::create() { return createObject<Menu>(std::vector<MenuItem*>{}); }
Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createObject<Menu>(std::vector<MenuItem*>(items)); }
Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) { return createObject<Menu>(items); }

bool Menu::init(const std::vector<MenuItem*>& items) {
  for (MenuItem* item : items) {
    if (item) addChild(item);
  }
  return true;
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && touch_) finishTouch(false);
}

bool Menu::canReceiveTouch() const { return enabled_ && ui::isShownWithAncestors(this); }

MenuItem* Menu::itemAt(Vec2 world) const {
  if (!ui::insideClippingAncestors(this, world)) return nullptr;
  std::vector<Node*> children = sortedChildren();
  // Walks the sorted children from the back of the list, so the front-most comes first. Hidden or
  // disabled items are passed over, which lets an item beneath them take the touch.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    if (ui::contentContains(item, world)) return item;
  }
  return nullptr;
}

void Menu::finishTouch(bool click) {
  RefPtr<Menu> keepAlive(this);  // the callback may remove the menu
  // The item is taken out and both fields are cleared before its methods run. A callback that
  // disables or removes the menu then finds touch_ null and does not enter finishTouch a second
  // time.
  RefPtr<MenuItem> item = std::move(selectedItem_);
  selectedItem_.reset();
  touch_.reset();
  if (!item) return;
  item->unselected();
  if (click) item->activate();
}

void Menu::onEnter() {
  Node::onEnter();
  // A menu that enters again with its listener still registered must not add it twice.
  if (!listener_->isRegistered()) EventDispatcher::instance().addListener(listener_.get(), this);
}

void Menu::onExit() {
  // Leaving in mid-touch releases the item without a click, so it does not come back looking
  // pressed.
  if (touch_) finishTouch(false);
  Node::onExit();
}

}  // namespace platform
