// Bounded copies into fixed character buffers: always terminated, never overrun.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>

// Copies at most capacity - 1 characters and terminates; true when nothing was cut.
inline bool CopyString(char* dst, size_t capacity, const char* src)
{
    if (capacity == 0) {
        return false;
    }
    if (!src) {
        dst[0] = '\0';
        return true;
    }
    size_t n = std::strlen(src);
    bool whole = n < capacity;
    if (!whole) {
        n = capacity - 1;
    }
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return whole;
}

template <size_t N>
inline bool CopyString(char (&dst)[N], const char* src)
{
    return CopyString(dst, N, src);
}

// Length of a string held in a fixed field that may lack its terminator.
inline size_t BoundedLength(const char* s, size_t capacity)
{
    const void* nul = std::memchr(s, '\0', capacity);
    return nul ? static_cast<size_t>(static_cast<const char*>(nul) - s) : capacity;
}

// snprintf into a fixed buffer; true when the whole text fitted.
template <size_t N, typename... Args>
inline bool FormatString(char (&dst)[N], const char* format, Args... args)
{
    int n = std::snprintf(dst, N, format, args...);
    return n >= 0 && static_cast<size_t>(n) < N;
}
