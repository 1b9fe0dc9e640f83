// A control of rows that the pen highlights and chooses.
#pragma once

#include "toolkit/PaintedControl.h"

class ChoiceList : public PaintedControl {
  public:
    virtual void PaintItems() = 0;
    virtual void HoverAt(int x, int y) = 0;
    virtual void ClearHover() = 0;
    virtual void ClickAt(int x, int y) = 0;

  protected:
    using PaintedControl::PaintedControl;
};
