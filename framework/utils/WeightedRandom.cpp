/*
 * Picks an index by weight: CalcLookups turns weights into running shares, and BinarySearch finds
 * where a uniform value falls among them. The shares can be kept and reused for many draws.
 */
#include "framework/utils/WeightedRandom.h"

#include <numeric>

#include "framework/utils/Utils.h"

namespace ZUV::Utility {

// Weights 1, 1, 2 give 0.25, 0.5, 1.
std::vector<float> WeightedRandom::CalcLookups(const std::vector<float>& weights) {
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    std::vector<float> lookups;
    float sum = 0;
    for (float w : weights) {
        sum += w;
        lookups.push_back(total > 0 ? sum / total : 0.0f);
    }
    return lookups;
}

int WeightedRandom::BinarySearch(float needle, const std::vector<float>& lookups) {
    if (lookups.size() < 2) return 0;
    int lo = 0, hi = int(lookups.size()) - 1, mid = 0;
    while (lo < hi) {
        mid = (lo + hi) / 2;
        if (lookups[size_t(mid)] < needle)
            lo = mid + 1;
        else if (needle < lookups[size_t(mid)])
            hi = mid - 1;
        else
            return mid;
    }
    if (lo == hi) return lo + (needle > lookups[size_t(lo)] ? 1 : 0);
    return mid;
}

int WeightedRandom::PrecalculatedRandomW(const std::vector<float>& lookups) {
    if (lookups.empty()) return -1;
    return BinarySearch(std::uniform_real_distribution<float>(0, 1)(Utils::Random()), lookups);
}

}  // namespace ZUV::Utility
