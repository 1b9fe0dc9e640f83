// A library whose only content is the toolkit's test art
// (toolkit_test_art.rc); the toolkit's device tests load it into their process
// so that the controls find their icons without any of the programs.
#include "windef.h"

DEVICE_EXPORT int ToolkitTestArtVersion() {
    return 1;
}
