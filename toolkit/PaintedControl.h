// The base of the buttons and choice lists: a control that draws itself in a
// released and a pressed look and acts on a completed tap.
#pragma once

#include "toolkit/Control.h"

class PaintedControl : public Control {
  public:
    virtual void PaintReleased() = 0;
    virtual void PaintPressed() = 0;
    virtual void Activate() = 0;

  protected:
    using Control::Control;
};
