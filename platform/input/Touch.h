#pragma once
// Touches, key codes and the events handed to input listeners.
//
// Locations are in GL coordinates: visible-size pixels, origin bottom-left, y up.

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Node;

// One finger on the screen, from its touch-down to its touch-up (or cancel).
class Touch : public Ref {
 public:
  Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  // Where the touch was at its previous event (its start location until it first moves).
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  // The dispatcher moves the touch before it delivers a move or an end.
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Every key counts as the platform's back key for the game; the others exist so that a
// window backend can say which key it was.
enum class KeyCode { None, Back, Menu, Enter, Space, Other };

class Event {
 public:
  enum class Type { Touch, Keyboard };
  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;

  Type getType() const { return type_; }
  // Listeners after the current one do not receive this event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the listener being called.
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  EventTouch(TouchPhase phase, std::vector<Touch*> touches)
      : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}
  TouchPhase getEventCode() const { return phase_; }
  // Every touch of the event as it arrived from the platform (a listener gets only those
  // meant for it as its callback argument).
  const std::vector<Touch*>& getTouches() const { return touches_; }

 private:
  TouchPhase phase_;
  std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
  KeyCode getKeyCode() const { return key_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode key_;
  bool pressed_;
};

}  // namespace platform
