#pragma once
#include <numeric>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace uf {

class RandomTools {
public:
    // A new list of distinct elements of `values` in random order: `count` of them, but never
    // all of them — asking for the whole array or more yields one fewer than its length, and a
    // count of 0 or less yields none.
    template <class T>
    static std::vector<T> PickRandom(const std::vector<T>& values, int count) {
        const int m = static_cast<int>(values.size());
        std::vector<int> index(values.size());
        std::iota(index.begin(), index.end(), 0);
        const int take = count < m ? count : m - 1;
        std::vector<T> result;
        for (int i = 0; i < take; ++i) {
            std::swap(index[i], index[Random::Range(i, m)]);
            result.push_back(values[index[i]]);
        }
        return result;
    }
};

}  // namespace uf
