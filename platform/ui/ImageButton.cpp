/*
 * Follows one touch through a button's states: going down sets the highlight, moving recomputes
 * it, and release or cancel clears it. Drawing reads that flag, the enabled state and the loaded
 * pictures to choose a sprite and its scale. The touch phases also go to the enclosing scroll
 * view, and a scroll seen there is kept in scrolled_ so that the release is no click.
 */
#include "platform/ui/ImageButton.h"

#include "platform/core/DrawList.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace {

Sprite* loadPicture(const std::string& fileName) {
  return fileName.empty() ? nullptr : Sprite::create(fileName);
}

}  // namespace

ImageButton::ImageButton() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
ImageButton::~ImageButton() = default;

ImageButton* ImageButton::create(const std::string& normalImage, const std::string& pressedImage,
                                 const std::string& disabledImage) {
  return createObject<ImageButton>(normalImage, pressedImage, disabledImage);
}

bool ImageButton::init(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
  loadTextureNormal(normalImage);
  loadTexturePressed(pressedImage);
  loadTextureDisabled(disabledImage);
  return true;
}

void ImageButton::loadTextureNormal(const std::string& fileName) {
  normalName_ = fileName;
  normal_ = loadPicture(fileName);
  fitToPicture();
}

void ImageButton::loadTexturePressed(const std::string& fileName) { pressed_ = loadPicture(fileName); }
void ImageButton::loadTextureDisabled(const std::string& fileName) { disabled_ = loadPicture(fileName); }

void ImageButton::fitToPicture() {
  // Nothing resets hasRequestedSize_, so once a size is requested, later picture loads leave the
  // touch area alone.
  if (!hasRequestedSize_) setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void ImageButton::setRequestedSize(Size size) {
  hasRequestedSize_ = true;
  setContentSize(size);
}

void ImageButton::setEnabled(bool enabled) {
  // Otherwise the flag would outlive the disabling and enabling again could show the pressed
  // picture with no touch down.
  if (!enabled) highlighted_ = false;
  Widget::setEnabled(enabled);
}

Sprite* ImageButton::shownSprite() const {
  if (!isEnabled() && disabled_) return disabled_.get();
  if (highlighted_ && pressed_) return pressed_.get();
  return normal_.get();
}

float ImageButton::pictureScale() const { return highlighted_ && pressedAction_ ? 1 + zoomScale_ : 1; }

bool ImageButton::onTouchBegan(Touch* touch) {
  if (!hitTest(touch->getLocation())) return false;
  highlighted_ = true;
  scrolled_ = false;
  if (ScrollView* view = enclosingScrollView()) view->interceptTouch(TouchPhase::Began, touch);
  return true;
}

void ImageButton::onTouchMoved(Touch* touch) {
  if (ScrollView* view = enclosingScrollView()) {
    view->interceptTouch(TouchPhase::Moved, touch);
    // Kept for the rest of the touch: after a scroll, sliding back onto the button neither
    // highlights nor clicks it.
    if (view->isDragScrolling()) scrolled_ = true;
  }
  highlighted_ = !scrolled_ && hitTest(touch->getLocation());
}

void ImageButton::onTouchEnded(Touch* touch) {
  ScrollView* view = enclosingScrollView();
  // Must be read before Ended is handed on, because that ends the drag and isDragScrolling() then
  // answers false.
  bool scrolled = scrolled_ || (view && view->isDragScrolling());
  if (view) view->interceptTouch(TouchPhase::Ended, touch);
  highlighted_ = false;
  if (scrolled || !hitTest(touch->getLocation()) || !click_) return;
  RefPtr<ImageButton> keepAlive(this);
  ClickCallback callback = click_;  // the callback may replace itself
  callback(this);
}

void ImageButton::onTouchCancelled(Touch* touch) {
  if (ScrollView* view = enclosingScrollView()) view->interceptTouch(TouchPhase::Cancelled, touch);
  highlighted_ = false;
}

void ImageButton::draw(DrawList& list, const DrawState& state) {
  Sprite* picture = shownSprite();
  if (!picture) return;
  Size area = getContentSize();
  Size own = picture->getContentSize();
  // A 60-wide picture in a 100-wide area at scale 1.1 is drawn 66 wide, starting at 50 - 33 = 17.
  float s = pictureScale();
  // Centred in the touch area, scaled about its centre.
  AffineTransform place{s, 0, 0, s, area.width / 2 - own.width * s / 2, area.height / 2 - own.height * s / 2};
  DrawState pictureState = state;
  pictureState.world = state.world * place;
  picture->draw(list, pictureState);
}

}  // namespace platform
