#pragma once
// The double-precision positions of the story records: zero at construction, EqualZero when
// every component is exactly 0. Plain values.
namespace EStory {

struct EVector3_Double {
    double x = 0;
    double y = 0;
    double z = 0;

    static EVector3_Double zero() { return {}; }
    bool EqualZero() const { return x == 0 && y == 0 && z == 0; }
};

struct Vector2_Double {
    double x = 0;
    double y = 0;

    Vector2_Double() = default;
    Vector2_Double(float fx, float fy) : x(fx), y(fy) {}

    static Vector2_Double zero() { return {}; }
    bool EqualZero() const { return x == 0 && y == 0; }
};

}  // namespace EStory
