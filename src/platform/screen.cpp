/*
 * Holds the surface size, 1280 by 720 until something changes it.
 */
#include "platform/screen.h"

namespace gw {

int Screen::width = 1280;
int Screen::height = 720;
float Screen::dpiScale = 1;

}  // namespace gw
