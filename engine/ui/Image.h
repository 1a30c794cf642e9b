#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// How an image is drawn besides its colour: the default look, or grey (the disabled look of
// buttons waiting for an advertisement).
struct UiMaterial {
    bool grayscale = false;
    static std::shared_ptr<const UiMaterial> Grayscale();
};

enum class ImageType { Simple, Filled };
// Where a radial fill starts.
enum class FillOrigin { Bottom, Right, Top, Left };

// A picture (or a plain rectangle without one) stretched over its rectangle and tinted by
// its colour. Filled images show the share fillAmount of a full turn around their centre.
class Image : public Graphic {
public:
    std::shared_ptr<Texture> sprite;
    // Null: the default look.
    std::shared_ptr<const UiMaterial> material;

    ImageType type = ImageType::Simple;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0 to 1; values outside count as the nearest end

    bool grayscale() const { return material && material->grayscale; }

    // The picture drawn now: the sprite, greyed and cut to the fill as needed (made on the
    // CPU and reused while nothing changes); null when a plain rectangle will do.
    const std::shared_ptr<Texture>& drawTexture();

    void Paint(UiPainter& painter, const UiPaintArgs& args) override;
    void PaintAhead() const override;

private:
    std::shared_ptr<Texture> _made;  // greyed or filled copy of the sprite
    const Texture* _madeFrom = nullptr;
    uint32_t _madeVersion = 0;
    bool _madeGrey = false;
    bool _madeFilled = false;
    float _madeAmount = -1;
    FillOrigin _madeOrigin = FillOrigin::Top;
    bool _madeClockwise = true;
    std::vector<float> _turns;  // each pixel's share of a turn from the fill's origin
    FillOrigin _turnsOrigin = FillOrigin::Top;
    bool _turnsClockwise = true;
};

// The share of a full turn, 0 to just below 1, from a radial fill's origin to the point
// (u, v) of the image, both 0 to 1 from the lower-left corner.
float RadialFillTurn(FillOrigin origin, bool clockwise, float u, float v);
// Whether a radial fill covers the point (u, v) of the image, both 0 to 1 from the
// lower-left corner.
bool RadialFillCovers(float amount, FillOrigin origin, bool clockwise, float u, float v);

}  // namespace engine
