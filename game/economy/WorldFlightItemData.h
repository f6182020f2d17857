#pragma once
// Tuning of the world flights, set in the editor on FlightItemsController.
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Vector.h"

namespace Game {

// From the diver into an exchanger or building: arcs spawned one after another, then a
// straight flight into the end point.
struct ExchangeWorldFlightItemData {
    float Height = 5;
    float DelaySpawnNewItem = 0.1f;
    float ScatterRadius = 1.5f;
    sq::Vector3 OffsetFromTarget{0, 2, 0};
    float TimeFlightToPointOffset = 1;  // arc time
    float TimeFlightToPoint = 1;        // final flight time

    void Visit(sq::FieldVisitor& v) {
        v("Height", Height);
        v("DelaySpawnNewItem", DelaySpawnNewItem);
        v("ScatterRadius", ScatterRadius);
        v("OffsetFromTarget", OffsetFromTarget);
        v("TimeFlightToPointOffset", TimeFlightToPointOffset);
        v("TimeFlightToPoint", TimeFlightToPoint);
    }
};

// From a hit mining object to the diver: all items arc towards the camera together, then fly
// to the collector.
struct MiningWorldFlightItemData {
    float Height = 2;
    float DistanceFlightToCamera = 5;
    float ScatterRadius = 1.5f;
    float TimeFlightToPointOffset = 1;  // arc time
    float TimeFlightToCollector = 1;

    void Visit(sq::FieldVisitor& v) {
        v("Height", Height);
        v("DistanceFlightToCamera", DistanceFlightToCamera);
        v("ScatterRadius", ScatterRadius);
        v("TimeFlightToPointOffset", TimeFlightToPointOffset);
        v("TimeFlightToCollector", TimeFlightToCollector);
    }
};

struct WorldFlightItemData {
    // Items shown per event, whatever the amount.
    int32_t MinNumberItemsAtTime = 1;
    int32_t MaxNumberItemsAtTime = 5;
    ExchangeWorldFlightItemData ExchangeData;
    MiningWorldFlightItemData MiningData;

    void Visit(sq::FieldVisitor& v) {
        v("MinNumberItemsAtTime", MinNumberItemsAtTime);
        v("MaxNumberItemsAtTime", MaxNumberItemsAtTime);
        v("ExchangeData", ExchangeData);
        v("MiningData", MiningData);
    }
};

}  // namespace Game
