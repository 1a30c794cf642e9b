#pragma once

namespace game {

// Makes number formatting and parsing on this thread independent of the device's region:
// "1.5", never "1,5", and no digit grouping, both for C++ streams and for the C library.
void UseInvariantCulture();

}  // namespace game
