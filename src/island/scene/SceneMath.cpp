/*
 * Implements the arithmetic behind the scene's placements, boxes and colours. Rotations become
 * matrix columns in `trs`, and matrix products chain a parent's placement with a child's.
 * Degenerate input mostly falls back to a default value instead of reporting an error, so callers
 * that care must check beforehand.
 */
#include "island/scene/SceneMath.h"

#include <algorithm>
#include <cstring>

namespace jz {

Vec3 Vec3::normalized() const {
    const float len = length();
    return len > 0 ? *this * (1.0f / len) : Vec3{};
}

// The product applies b first, then a.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::from_axis_angle(Vec3 axis, float radians) {
    const Vec3 n = axis.normalized();
    const float s = std::sin(radians / 2);
    return {n.x * s, n.y * s, n.z * s, std::cos(radians / 2)};
}

Quat Quat::from_euler_degrees(float x, float y, float z) {
    constexpr float k = 3.14159265358979f / 180.0f;
    return from_axis_angle({0, 1, 0}, y * k) * from_axis_angle({1, 0, 0}, x * k) *
           from_axis_angle({0, 0, 1}, z * k);
}

Quat Quat::looking(Vec3 forward, Vec3 up) {
    const Vec3 back = (-forward).normalized();
    Vec3 right = up.cross(back).normalized();
    // Looking straight along `up` leaves no sideways direction, so the z axis stands in: looking
    // down with y up gives right = -x and the camera's y axis = +z.
    if (right.length() == 0) right = Vec3{0, 0, 1}.cross(back).normalized();
    const Vec3 y = back.cross(right);
    // Rotation matrix with columns right, y, back, turned into a quaternion.
    const float m00 = right.x, m11 = y.y, m22 = back.z;
    Quat q;
    const float trace = m00 + m11 + m22;
    // Each branch solves for a component that is large enough to divide by; s is four times that
    // component. A half turn about y has diagonal (-1, 1, -1), takes the m11 branch and gets s =
    // 4, y = 1, w = 0.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(y.z - back.y) / s, (back.x - right.z) / s, (right.y - y.x) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (y.x + right.y) / s, (back.x + right.z) / s, (y.z - back.y) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(y.x + right.y) / s, s / 4, (back.y + y.z) / s, (back.x - right.z) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(back.x + right.z) / s, (back.y + y.z) / s, s / 4, (right.y - y.x) / s};
    }
    return q.normalized();
}

// Expands q·v·q⁻¹ into two cross products, which holds only for a unit quaternion.
Vec3 Quat::rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Quat Quat::normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    return len > 0 ? Quat{x / len, y / len, z / len, w / len} : Quat{};
}

// Scales first, then rotates, then translates: the columns are the rotated axes times their scale,
// followed by the translation.
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    const Vec3 cx = r.rotate({1, 0, 0}) * s.x, cy = r.rotate({0, 1, 0}) * s.y, cz = r.rotate({0, 0, 1}) * s.z;
    return {{cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1}};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += a.m[k * 4 + r] * b.m[c * 4 + k];
            out.m[c * 4 + r] = v;
        }
    return out;
}

Vec3 Mat4::map_point(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as suits directions and offsets.
Vec3 Mat4::map_vector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverse_affine() const {
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    // Cofactors of the first row, used both for the determinant and for the inverse's first
    // column.
    const float co0 = e * i - f * h, co1 = f * g - d * i, co2 = d * h - e * g;
    const float det = a * co0 + b * co1 + c * co2;
    if (std::abs(det) < 1e-12f) return {};
    const float k = 1 / det;
    Mat4 out;
    out.m = {co0 * k, co1 * k, co2 * k, 0,
             (c * h - b * i) * k, (a * i - c * g) * k, (b * g - a * h) * k, 0,
             (b * f - c * e) * k, (c * d - a * f) * k, (a * e - b * d) * k, 0,
             0, 0, 0, 1};
    // Needs the inverted 3 × 3 part already in `out`. Scale 2 with translation 6 inverts to scale
    // 0.5 with translation -3.
    const Vec3 t = out.map_vector({m[12], m[13], m[14]});
    out.m[12] = -t.x;
    out.m[13] = -t.y;
    out.m[14] = -t.z;
    return out;
}

void Box3::add(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Box3::merge(const Box3& b) {
    // An empty box holds infinite corners; adding them would stretch this box to infinity.
    if (b.empty()) return;
    add(b.min);
    add(b.max);
}

Box3 Box3::transformed(const Mat4& t) const {
    Box3 out;
    if (empty()) return out;
    // The bits of i choose min or max per axis: i = 5 is (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i)
        out.add(t.map_point({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}));
    return out;
}

Rgba Rgba::hex(const char* text) {
    const size_t n = text ? std::strlen(text) : 0;
    if (n != 7 && n != 9) return {};
    if (text[0] != '#') return {};
    float parts[4] = {1, 1, 1, 1};
    // Runs three times for 7 characters and four for 9, so alpha stays 1 when not given. "#ff8000"
    // yields 1, 128/255 and 0.
    for (size_t i = 0; i * 2 + 1 < n; ++i) {
        int v = 0;
        for (int k = 1; k <= 2; ++k) {
            const char c = text[i * 2 + k];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return {};
            v = v * 16 + d;
        }
        parts[i] = v / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace jz
