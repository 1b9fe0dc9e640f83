// An icon: the sizes of one picture with straight alpha, as loaded from a
// module's resources. Drawing picks the size that suits the target best.
#pragma once

#include <cstdint>
#include <vector>

namespace device {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, straight alpha, top-down
};

struct Icon {
    std::vector<IconImage> images;  // at least one
    int width = 0;                  // the size it was loaded for, drawn
    int height = 0;                 // when no size is given
};

}  // namespace device
