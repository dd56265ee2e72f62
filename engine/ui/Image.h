#pragma once
#include <string>

#include "engine/reflect/Codecs.h"
#include "engine/ui/Graphic.h"

namespace uf {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360, Ellipse };

UF_ENUM(ImageType, {"Simple", (int)ImageType::Simple}, {"Sliced", (int)ImageType::Sliced},
        {"Tiled", (int)ImageType::Tiled}, {"Filled", (int)ImageType::Filled});
UF_ENUM(FillMethod, {"Horizontal", (int)FillMethod::Horizontal}, {"Vertical", (int)FillMethod::Vertical},
        {"Radial90", (int)FillMethod::Radial90}, {"Radial180", (int)FillMethod::Radial180},
        {"Radial360", (int)FillMethod::Radial360}, {"Ellipse", (int)FillMethod::Ellipse});

// A picture (or a plain coloured rect without one) filling the widget's rect. A Filled image
// shows fillAmount (0..1) of itself, growing from fillOrigin by fillMethod:
//   Horizontal: 0 left, 1 right.  Vertical: 0 bottom, 1 top.
//   Radial90 (corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (edge): 0 bottom, 1 left, 2 top, 3 right.  Radial360 (edge): 0 bottom, 1 right, 2 top, 3 left.
//   Ellipse: the ellipse inscribed in the rect (a round picture from a square one, such as a
//   minimap), its radii times fillAmount about the centre.
class Image : public Graphic {
    UF_OBJECT(Image)
public:
    // A built-in picture, a PNG path relative to the scene, or a picture name ("coin": the
    // project's assets/ui/coin.png); empty draws a plain rect in `color`, tinting a picture.
    std::string sprite;
    ImageType type = ImageType::Simple;  // "imageType" in scene data
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // The operation "fillAmount" of event lists: kept inside 0..1.
    void SetFillAmount(float value);

    // The picture library's id of the sprite found from a scene folder (kNone for a plain rect,
    // with `error` set when a file cannot be drawn and `named` for a picture name without its
    // file yet). Remembered until the sprite or the folder changes; a name without its file is
    // looked for again, so a picture added later shows.
    int Picture(const std::string& folder, std::string& error, bool& named) const;

    void Awake() override;
    // A sprite naming a picture file that cannot be read refuses the scene.
    void CheckFields(ReadContext& ctx) const override;

private:
    struct Found {
        std::string sprite, folder, error;
        int id = -1;
        bool valid = false;
    };
    mutable Found found_;
};

}  // namespace uf
