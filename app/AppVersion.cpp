/*
 * Expands SUGARLINE_VERSION here, so callers need only the function.
 */
#include "app/AppVersion.h"

namespace app {

const char* versionString() { return SUGARLINE_VERSION; }

}  // namespace app
