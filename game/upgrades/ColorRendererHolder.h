#pragma once
// Colours a renderer's material; the colour receiver of a model's warning pulse.
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/upgrades/IUpdateColor.h"

namespace Game {

class ColorRendererHolder : public IUpdateColor {
public:
    explicit ColorRendererHolder(sq::Ref<sq::MeshRenderer> renderer) : _renderer(renderer) {}

    void UpdateColor(sq::Color color) override {
        if (sq::MeshRenderer* r = _renderer.Get()) r->material.color = color;
    }

private:
    sq::Ref<sq::MeshRenderer> _renderer;
};

}  // namespace Game
