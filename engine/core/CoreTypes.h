#pragma once

namespace sq {

// Touches the component types of the core, so content can name them.
void RegisterCoreTypes();

}  // namespace sq
