#pragma once
// The UI kit's image button.
//
// It shows its normal picture (the pressed picture while pressed, when it has one; the
// disabled picture while disabled, when it has one), centred in its touch area. The touch
// area is the picture's size, or the requested size once one is set: the picture keeps its
// own size either way. Anchor (0.5, 0.5).
//
// A click is a touch that goes down on the button and comes up on it without the enclosing
// scroll view scrolling in between. While pressed with the press zoom on, the picture is
// drawn at 1 + zoom scale (the node's own scale is not touched). A button whose touch is
// switched off (or that is disabled or hidden) claims nothing, so a tap goes through it to
// whatever lies beneath, such as a button under an overlay.
//
// Inside a scroll view the button hands its touch on to the scroll view too, so that a drag
// that starts on a button scrolls the list and cancels the button's click.

#include <functional>
#include <string>

#include "platform/draw/Sprite.h"
#include "platform/ui/Widget.h"

namespace platform {

class ImageButton : public Widget {
 public:
  using ClickCallback = std::function<void(Ref* sender)>;

  static ImageButton* create(const std::string& normalImage, const std::string& pressedImage = "",
                             const std::string& disabledImage = "");
  bool init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage);

  std::string className() const override { return "ImageButton"; }

  // Replace the pictures ("" removes the pressed or disabled one).
  void loadTextureNormal(const std::string& fileName);
  void loadTexturePressed(const std::string& fileName);
  void loadTextureDisabled(const std::string& fileName);
  const std::string& getNormalImage() const { return normalName_; }
  Sprite* getNormalSprite() const { return normal_.get(); }

  void addClickEventListener(ClickCallback callback) { click_ = std::move(callback); }

  // The press zoom: on, the picture grows by `zoom` (0.01: 1 %) while pressed.
  void setPressedActionEnabled(bool on) { pressedAction_ = on; }
  bool isPressedActionEnabled() const { return pressedAction_; }
  void setZoomScale(float zoom) { zoomScale_ = zoom; }
  float getZoomScale() const { return zoomScale_; }

  // The touch area; the picture is not stretched to it.
  void setRequestedSize(Size size);
  bool hasRequestedSize() const { return hasRequestedSize_; }

  // True while a touch holds the button down inside it (and no scroll took it over).
  bool isHighlighted() const { return highlighted_; }
  // The picture shown now (pressed, disabled or normal).
  Sprite* shownSprite() const;
  // The picture's drawing scale now: 1, or 1 + zoom while pressed with the press zoom on.
  float pictureScale() const;

  void setEnabled(bool enabled) override;
  void draw(DrawList& list, const DrawState& state) override;

  ImageButton();
  ~ImageButton() override;

 protected:
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 private:
  void fitToPicture();

  RefPtr<Sprite> normal_, pressed_, disabled_;
  std::string normalName_;
  ClickCallback click_;
  bool pressedAction_ = false;
  float zoomScale_ = 0.1f;
  bool hasRequestedSize_ = false;
  bool highlighted_ = false;
  bool scrolled_ = false;  // the enclosing scroll view scrolled during this touch
};

}  // namespace platform
