#pragma once

namespace app {

const char* versionString();

}  // namespace app
