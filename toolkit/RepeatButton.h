// The scroll bar's arrow: posts its command once when pressed and 5029 (stop
// repeating) once when released or left, so the parent repeats in between.
#pragma once

#include "toolkit/IconButton.h"

// Posted by a repeat button to its parent when it is released or left.
constexpr UINT kStopRepeatMessage = 5029;

class RepeatButton : public IconButton {
  public:
    using IconButton::IconButton;

    void PaintReleased() override;
    void PaintPressed() override;
    void Activate() override;

  private:
    BOOL firstPaintPending_ = TRUE;
    BOOL armed_ = TRUE;
};
