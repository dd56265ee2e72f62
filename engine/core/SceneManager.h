#pragma once
#include <string>

namespace uf {

class Scene;

// Scene loading by build index. A load takes effect at the end of the frame; the operation that
// asked for it runs on to its end.
class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& path);
    static Scene* GetActiveScene();
    static int sceneCountInBuildSettings();
};

// The app as a whole.
class Application {
public:
    // Ends the main loop at the end of the frame; the store is flushed on the way out.
    static void Quit();
};

}  // namespace uf
