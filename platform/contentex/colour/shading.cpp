// Sampling a shading's function.
#include "platform/contentex/colour/shading.h"

namespace tabulon::platform {

ContentColor meanColourOfShading(const CObj& shading, const ResourceScope& resources) {
    constexpr int kSamples = 8;
    // A mesh has its colours in its vertices.
    if (shading["Function"].isNull()) return kUnknownPaint;
    const ColourSpace space = ColourSpace::load(shading["ColorSpace"], resources);
    const auto function = Function::load(shading["Function"]);
    const CObj& domain = shading["Domain"];

    ContentColor mean;
    for (int i = 0; i < kSamples; ++i) {
        const double share = (i + 0.5) / kSamples;
        const ContentColor colour = space.toRgb(
            function->evaluate({std::lerp(domain[0].number(0), domain[1].number(1), share),
                                std::lerp(domain[2].number(0), domain[3].number(1), share)}));
        mean = {mean.red + colour.red / kSamples, mean.green + colour.green / kSamples,
                mean.blue + colour.blue / kSamples};
    }
    return mean;
}

}  // namespace tabulon::platform
