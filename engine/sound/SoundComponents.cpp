/*
 * Binds the content name AudioSource to its component type.
 */
#include "engine/sound/SoundComponents.h"

#include "engine/sound/AudioSource.h"

namespace eng {

void registerSoundComponents(ComponentRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace eng
