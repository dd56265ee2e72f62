#pragma once

namespace uf {

// The environment chosen in the menu decides which of the environment level scene's files a
// load of that scene reads (the project lists one file per environment, in menu order), so
// restart and next stay in the same place. Installed once at start-up.
class EnvironmentSceneChoice {
public:
    static bool Install();
};

}  // namespace uf
