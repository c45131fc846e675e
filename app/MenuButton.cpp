/*
 * Turns a place in design coordinates into a menu item, sized by the scale's min and positioned
 * through scale.point; the caller adds it to a menu.
 */
#include "app/MenuButton.h"

#include "platform/ui/Menu.h"

platform::MenuItemImage* menuButton(const std::string& picture, const DesignScale& scale, platform::Vec2 designAt,
                                    MenuCallback callback) {
  platform::MenuItemImage* item = platform::MenuItemImage::create(picture, picture, callback);
  item->setScale(scale.min);
  item->setPosition(scale.point(designAt.x, designAt.y));
  return item;
}
