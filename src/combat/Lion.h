#pragma once
#include "combat/Gladiator.h"

// A neutral beast of the arena. It wears nothing: equip does nothing and
// canEquip refuses.
class Lion : public Gladiator {
  public:
    using Gladiator::canEquip;
    using Gladiator::equip;

    void setup(int id) override;
    void equip(int instance, int slot) override {}
    void equip(int instance) override {}
    bool canEquip(int equipmentID) override { return false; }
};
