#pragma once

namespace pelindra {

// What JNI_OnLoad handed back to the VM (0 before the library was loaded by one).
int loadedJniVersion();

}  // namespace pelindra
