#pragma once
#include <functional>
#include <string>
#include <vector>

namespace uf {

// A build index can stand for several scene files of one kind (the same level scene in several
// places): the project lists them, and the game says which one a load of that index means.
class SceneVariants {
public:
    // Which variant (0-based) a load of `buildIndex` takes; installed once by the game. Without
    // one, the first variant is loaded.
    using Chooser = std::function<int(int buildIndex)>;
    static Chooser& chooser();

    // The file of `variants` the chooser picks for `buildIndex`; a choice outside the list takes
    // the first file and says so in `problem`.
    static const std::string& Pick(const std::vector<std::string>& variants, int buildIndex, std::string& problem);
};

}  // namespace uf
