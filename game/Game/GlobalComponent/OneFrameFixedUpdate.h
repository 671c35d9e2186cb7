#pragma once
// Tells whether a physics step falls in the same rendered frame as the previous check.
#include "eng/core/Time.h"

class OneFrameFixedUpdate {
 public:
  int FixedCounts() const { return _fixedCounts; }

  // True (and one more counted) when the frame is the one of the previous check.
  bool IsSameFrameCountFrame() {
    if (eng::Time::frameCount() == _prevFrame) {
      ++_fixedCounts;
      return true;
    }
    _fixedCounts = 1;
    _prevFrame = eng::Time::frameCount();
    return false;
  }
  bool IsSameFrame() const { return eng::Time::frameCount() == _prevFrame; }

 private:
  int _prevFrame = -1;  // no frame yet: the first check of frame 0 is not "the same frame"
  int _fixedCounts = 1;
};
