/*
 * Does rectangle arithmetic on RECTs the caller owns, keeping no state between calls. Null
 * pointers are tolerated: the void functions then do nothing and the BOOL ones return FALSE,
 * except that IsRectEmpty answers TRUE. Functions that write a result finish reading their inputs
 * first, so the destination may be one of the sources.
 */
#include "winsys/gdi/rect_api.h"

#include <algorithm>

namespace {

// Brings int sums back to the width of a RECT field. It converts without clamping, unlike clamp16
// in region.cpp.
INT narrow(int value) { return static_cast<INT>(value); }

// Inverted rectangles count as empty too, not only those of zero width or height.
bool empty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

} // namespace

void WINAPI SetRect(LPRECT lprc, int left, int top, int right, int bottom) {
    if (lprc != nullptr) *lprc = RECT{narrow(left), narrow(top), narrow(right), narrow(bottom)};
}

void WINAPI SetRectEmpty(LPRECT lprc) {
    if (lprc != nullptr) *lprc = RECT{0, 0, 0, 0};
}

void WINAPI CopyRect(LPRECT lprcDst, LPCRECT lprcSrc) {
    if (lprcDst != nullptr && lprcSrc != nullptr) *lprcDst = *lprcSrc;
}

void WINAPI InflateRect(LPRECT lprc, int dx, int dy) {
    if (lprc == nullptr) return;
    *lprc = RECT{narrow(lprc->left - dx), narrow(lprc->top - dy), narrow(lprc->right + dx), narrow(lprc->bottom + dy)};
}

void WINAPI OffsetRect(LPRECT lprc, int dx, int dy) {
    if (lprc == nullptr) return;
    *lprc = RECT{narrow(lprc->left + dx), narrow(lprc->top + dy), narrow(lprc->right + dx), narrow(lprc->bottom + dy)};
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr) return FALSE;
    // {0,0,10,10} and {5,5,20,20} give {5,5,10,10}. Rectangles that only share an edge give left
    // == right or top == bottom, which counts as empty.
    RECT out{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
             std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (empty(out)) {
        *lprcDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *lprcDst = out;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr) return FALSE;
    // Both tests run before the destination is written, since it may be a source. An empty
    // rectangle must not enter the min/max below, or its coordinates would stretch the result.
    bool first_empty = empty(*lprcSrc1);
    bool second_empty = empty(*lprcSrc2);
    if (first_empty && second_empty) {
        *lprcDst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (first_empty) *lprcDst = *lprcSrc2;
    else if (second_empty) *lprcDst = *lprcSrc1;
    else
        *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                        std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

BOOL WINAPI PtInRect(LPCRECT lprc, POINT pt) {
    if (lprc == nullptr) return FALSE;
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom ? TRUE : FALSE;
}

BOOL WINAPI IsRectEmpty(LPCRECT lprc) { return lprc == nullptr || empty(*lprc) ? TRUE : FALSE; }

BOOL WINAPI EqualRect(LPCRECT lprc1, LPCRECT lprc2) {
    if (lprc1 == nullptr || lprc2 == nullptr) return FALSE;
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
                   lprc1->bottom == lprc2->bottom
               ? TRUE
               : FALSE;
}
