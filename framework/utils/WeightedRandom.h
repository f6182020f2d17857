#pragma once
// A draw by weights: the running shares of the weights (the last is 1) searched for a
// uniform value.
#include <vector>

namespace ZUV::Utility {

class WeightedRandom {
public:
    static std::vector<float> CalcLookups(const std::vector<float>& weights);
    static int BinarySearch(float needle, const std::vector<float>& lookups);
    // -1 for no entries.
    static int PrecalculatedRandomW(const std::vector<float>& lookups);
    static int RandomW(const std::vector<float>& weights) {
        return PrecalculatedRandomW(CalcLookups(weights));
    }
};

}  // namespace ZUV::Utility
