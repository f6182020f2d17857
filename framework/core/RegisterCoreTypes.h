#pragma once
// Touches the component and asset types of the framework core so content can name them.
namespace ZUV {
void RegisterFrameworkCoreTypes();
}
