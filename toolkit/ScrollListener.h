// Whoever a scroll bar tells about the position changes the user makes.
#pragma once

#include "windows.h"

// The message a scroll bar passes to OnScroll.
constexpr UINT kScrolledMessage = 5032;

class ScrollListener {
  public:
    virtual void OnScroll(UINT message, int position) = 0;

  protected:
    ~ScrollListener() = default;
};
