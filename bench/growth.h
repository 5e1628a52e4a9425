// How a cost grows over three sizes: whether it stays within linear growth.
#pragma once

namespace bench {

enum class Shape {
    Flat,          // the three costs lie within FLAT_SPREAD of the largest
    Falling,       // the cost at the largest size is below the cost at the smallest
    SubLinear,     // the last segment rises less steeply than the first
    Linear,
    SuperLinear,   // the last segment rises more steeply than the first: the only failing shape
};

// Costs whose spread (largest - smallest) is at most this fraction of the largest are flat.
constexpr double FLAT_SPREAD = 0.05;
// The cost at the largest size, extrapolated from the first segment, may be off by at most this fraction
// of that cost; beyond it the growth is sub- or super-linear.
constexpr double LINEAR_TOLERANCE = 0.25;

struct Growth {
    Shape shape;
    double excess;   // (measured - extrapolated cost at the largest size) / measured cost there
    bool holds;      // the cost grows at most linearly
};

// sizes ascending and distinct; costs at those sizes.
Growth JudgeGrowth(const double sizes[3], const double costs[3]);

const char* ShapeName(Shape shape);

}  // namespace bench
