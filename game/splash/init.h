#pragma once
// The start-up object: it lives for the whole process (a later copy in another
// scene removes its object), and every copy that starts picks the graphics
// quality from the device's memory and reports the memory class to analytics.
//
//   memory (Ram, GB)       quality        memory (MB)       "RAM" event
//   <= 2.5                 0              < 1000            "_1"
//   > 2.5 and < 6          1              1000 < m < 2000   "1_2"
//   >= 6                   2              2000 < m < 3000   "2_3"
//                                         3000 < m < 4000   "3_4"
//                                         > 4000            "4_"
//                                         1000, 2000, 3000, 4000: no event
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace game {

class init : public eng::ComponentOf<init> {
public:
    // The surviving instance; empty before the first start.
    static inline eng::Ref<init> instant;

    static int QualityFor(float memoryGB);
    static std::optional<std::string> RamClass(int memoryMB);
    // The quality level the last start chose (0 low, 1 medium, 2 high); -1 before.
    static int QualityLevel() { return qualityLevel_; }
    static void ResetStatics();

    void start() override;

private:
    void sendRamEvent();

    static inline int qualityLevel_ = -1;
};

}  // namespace game
