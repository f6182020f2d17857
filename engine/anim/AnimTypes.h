#pragma once
// Registers the animation module's component and asset types so content can name them.
namespace sq {
void RegisterAnimTypes();
}  // namespace sq
