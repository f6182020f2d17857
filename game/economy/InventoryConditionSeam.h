#pragma once
// Where an inventory change asks the progression conditions to re-evaluate. One place, so the
// inventory does not depend on how the condition manager is reached.
namespace Game {

class InventoryConditionSeam {
public:
    static void UpdateConditions();
};

}  // namespace Game
