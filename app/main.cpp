#include <cstdio>

#include "engine/core/World.h"

int main() {
    eng::World world;
    world.runFrames(10);
    std::printf("ok\n");
    return 0;
}
