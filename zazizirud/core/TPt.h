#pragma once

#include <memory>

// An integer point that doubles as a two-dimensional vector.
class TPt {
public:
    TPt() = default;
    TPt(int px, int py) : x(px), y(py) {}

    int x = 0;
    int y = 0;
    // What the last Len() computed; 0 until then.
    double Length = 0;

    void Set(int px, int py) { x = px; y = py; }
    // Copies the coordinates only: P is not kept and its Length is not taken.
    void Set(const TPt& p) { x = p.x; y = p.y; }

    // The operators make new points and leave both operands alone.
    TPt Operator_Subtract(const TPt& p) const { return {x - p.x, y - p.y}; }
    TPt Operator_SubtractRight(const TPt& left) const { return {left.x - x, left.y - y}; }
    TPt Operator_Add(const TPt& p) const { return {x + p.x, y + p.y}; }
    TPt Operator_AddRight(const TPt& left) const { return {left.x + x, left.y + y}; }

    // sqrt(x² + y²), also stored in Length. The squares are taken in 64 bits,
    // so no coordinate can overflow them.
    double Len();
};

inline TPt operator-(const TPt& a, const TPt& b) { return a.Operator_Subtract(b); }
inline TPt operator+(const TPt& a, const TPt& b) { return a.Operator_Add(b); }

// Points are shared by reference where rectangles and the bubble say so.
using TPtRef = std::shared_ptr<TPt>;
