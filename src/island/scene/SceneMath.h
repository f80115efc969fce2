#pragma once
// The small value types of the 3D scene: points, rotations, transforms, boxes and colours.
// Right-handed, y up; a camera looks down its −z axis.
#include <array>
#include <cmath>

namespace jz {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend Vec3 operator*(float k, Vec3 a) { return a * k; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    float dot(Vec3 b) const { return x * b.x + y * b.y + z * b.z; }
    Vec3 cross(Vec3 b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    float length() const { return std::sqrt(dot(*this)); }
    // The unit vector along this one; the zero vector stays zero.
    Vec3 normalized() const;
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    friend bool operator==(Quat a, Quat b) = default;
    friend Quat operator*(Quat a, Quat b);

    static Quat from_axis_angle(Vec3 axis, float radians);
    // Turned by x, then y, then z degrees about the parent's axes in the order z, x, y applied
    // to the point (the order of the engines this app's scenes come from and of Quick 3D).
    static Quat from_euler_degrees(float x, float y, float z);
    // The rotation whose −z axis points along `forward` and whose y axis lies toward `up`.
    static Quat looking(Vec3 forward, Vec3 up);
    Vec3 rotate(Vec3 v) const;
    Quat normalized() const;
};

// A 4 × 4 matrix stored column by column, acting on column vectors.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    friend bool operator==(const Mat4& a, const Mat4& b) = default;
    float at(int row, int col) const { return m[col * 4 + row]; }
    Vec3 map_point(Vec3 p) const;
    Vec3 map_vector(Vec3 v) const;
    // The inverse of a rotation, scale and translation; identity for a singular matrix.
    Mat4 inverse_affine() const;
};

// An axis-aligned box; `empty` until a point is added.
struct Box3 {
    Vec3 min{INFINITY, INFINITY, INFINITY};
    Vec3 max{-INFINITY, -INFINITY, -INFINITY};

    static Box3 from(Vec3 lo, Vec3 hi) { return {lo, hi}; }
    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void add(Vec3 p);
    void merge(const Box3& b);
    Vec3 size() const { return max - min; }
    Vec3 centre() const { return (min + max) * 0.5f; }
    // The box around this box's eight corners after `t`.
    Box3 transformed(const Mat4& t) const;
    friend bool operator==(const Box3& a, const Box3& b) = default;
};

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Rgba x, Rgba y) = default;
    // "#rrggbb" or "#rrggbbaa"; white for anything else.
    static Rgba hex(const char* text);
};

}  // namespace jz
