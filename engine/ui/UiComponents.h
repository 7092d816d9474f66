#pragma once
// Registers the UI component types under the names content files use.
namespace eng {
class ComponentRegistry;
void registerUiComponents(ComponentRegistry& registry);
}  // namespace eng
