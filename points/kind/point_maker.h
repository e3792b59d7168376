// The point factory's maker of a kind's form: a new object with the
// defaults of its constructor, null when no memory can be had.
#pragma once

#include <new>

class CMiraPoint;

template <class Point>
CMiraPoint* MakePoint() {
    return new (std::nothrow) Point();
}
