#pragma once
// One screenshot per scene reached, and one per popup that opens inside a scene,
// numbered in the order they ran ("03_MainScreen.png", "12_NailSpaPopUp2.png"), for
// contact sheets and for looking at a bot's run. An index, scenes.tsv, pairs each
// file with the scene's or popup's name as written.

#include <memory>
#include <string>

namespace shell {

class SceneShots {
public:
    // Starts watching the running scene at every tick from now on.
    explicit SceneShots(std::string folder);
    // Writes the current scene's picture if it has none yet.
    ~SceneShots();
    SceneShots(const SceneShots&) = delete;
    SceneShots& operator=(const SceneShots&) = delete;

    int written() const;
    // Takes the current scene's picture if it has none yet and stops watching;
    // returns how many pictures could not be written.
    int finish();

    struct Watch;

private:
    std::shared_ptr<Watch> watch_;
};

// "MainScreen (stand-in)" -> "MainScreen-stand-in": safe in any file system.
std::string fileNamePart(const std::string& sceneName);

}  // namespace shell
