#pragma once
#include <string>

namespace uf {

// Fixed texts shared by the menu and the levels.
class Constants {
public:
    // The stored key of the checkpoint level to continue from; every access to it takes the
    // text from here.
    static const std::string LevelToRestartFrom;
};

}  // namespace uf
