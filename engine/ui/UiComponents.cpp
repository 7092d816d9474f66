/*
 * Enters the UI component types in the registry it is given, each under a fixed name; content
 * refers to these strings, so renaming one breaks content that uses it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
}

}  // namespace eng
