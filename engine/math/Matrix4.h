/*
 * Builds, combines and applies affine or projective transforms to points and directions. TRS makes
 * a matrix from translation, rotation and scale, operator* chains matrices, and the multiply
 * methods apply the result.
 */
#pragma once
// Column-major 4x4 matrix (m[col][row]), as OpenGL takes it.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace sq {

struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s) {
        Matrix4 out;
        // Each column is the image of one axis, scaled before it is rotated. The bottom row keeps
        // 0, 0, 0, 1 from the default identity.
        Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
        out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z;
        out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z;
        out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z;
        out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z;
        return out;
    }
    // The product applies b first, then this matrix, so a parent goes on the left of its child.
    Matrix4 operator*(const Matrix4& b) const {
        Matrix4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float v = 0;
                for (int k = 0; k < 4; ++k)
                    v += m[k][row] * b.m[c][k];
                r.m[c][row] = v;
            }
        return r;
    }
    // Returns w and writes x,y,z of M * (p, 1).
    float Transform(Vector3 p, Vector3& out) const {
        out = {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
               m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
               m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
        return m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    }
    Vector3 MultiplyPoint(Vector3 p) const {
        Vector3 o;
        float w = Transform(p, o);
        // The divide by w matters for projections; a TRS matrix gives w = 1. With w = 0 the
        // undivided values are returned.
        return w != 0 ? o / w : o;
    }
    // Leaves out the translation column, as suits directions; scale still changes the length.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
                m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
    }
};

}  // namespace sq
