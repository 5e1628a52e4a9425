/*
 * Classifies three costs by comparing the slopes of the two segments between them, after setting
 * aside flat and falling costs.
 */
#include "growth.h"

#include <algorithm>

namespace bench {

// Noise hides a trend in costs that hardly differ, so those count as flat before any slope is compared.
Growth JudgeGrowth(const double sizes[3], const double costs[3])
{
    double largest = std::max({costs[0], costs[1], costs[2]});
    double smallest = std::min({costs[0], costs[1], costs[2]});
    // The <= also makes three zero costs flat.
    if (largest - smallest <= FLAT_SPREAD * largest) return {Shape::Flat, 0.0, true};
    if (costs[2] < costs[0]) return {Shape::Falling, 0.0, true};

    // Sizes 10, 20, 30 with costs 10, 20, 50 have slopes 1 and 3; the excess is 2 * 10 / 50 = 0.4,
    // super-linear. A last cost of 40 gives exactly 0.25 and still counts as linear.
    double firstSlope = (costs[1] - costs[0]) / (sizes[1] - sizes[0]);
    double lastSlope = (costs[2] - costs[1]) / (sizes[2] - sizes[1]);
    double excess = (lastSlope - firstSlope) * (sizes[2] - sizes[1]) / costs[2];
    if (excess > LINEAR_TOLERANCE) return {Shape::SuperLinear, excess, false};
    if (excess < -LINEAR_TOLERANCE) return {Shape::SubLinear, excess, true};
    return {Shape::Linear, excess, true};
}

const char* ShapeName(Shape shape)
{
    switch (shape) {
    case Shape::Flat: return "flat";
    case Shape::Falling: return "falling";
    case Shape::SubLinear: return "sub-linear";
    case Shape::Linear: return "linear";
    case Shape::SuperLinear: return "super-linear";
    }
    return "?";
}

}  // namespace bench
