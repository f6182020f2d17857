#pragma once
// A list whose Get() walks a shuffled cycle that is shuffled again when the size changes by
// more than one.
#include <optional>
#include <vector>

#include "framework/utils/Utils.h"

namespace ZUV::Utility {

template <class T>
class RandomList : public std::vector<T> {
public:
    using std::vector<T>::vector;
    int last_shuffled = -3;
    int index = 0;

    std::optional<T> Get() {
        if (this->empty()) return std::nullopt;
        const int count = int(this->size());
        if (std::abs(last_shuffled - count) > 1) {
            Utils::ShuffleThis(static_cast<std::vector<T>&>(*this));
            last_shuffled = count;
            index = 0;
        }
        index = (index + 1) % count;
        return (*this)[size_t(index)];
    }
    void ForceShuffle() { last_shuffled = -3; }
};

}  // namespace ZUV::Utility
