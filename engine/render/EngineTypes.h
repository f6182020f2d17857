#pragma once

namespace sq {

// Touches the component and asset types of every engine module, so content can name them.
void RegisterEngineTypes();

}  // namespace sq
