// Little-endian fields over a byte image: every record that goes to a file
// is written and read field by field through these, never by casting a
// struct.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// On a little-endian host a word is one load or store, not two bytes.
inline uint16_t UWordAt(const uint8_t* at) {
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    return uint16_t(at[0] | (at[1] << 8));
}
inline int16_t WordAt(const uint8_t* at) { return int16_t(UWordAt(at)); }
inline void PutWordAt(uint8_t* at, uint16_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &v, sizeof v);
        return;
    }
    at[0] = uint8_t(v & 0xFF);
    at[1] = uint8_t(v >> 8);
}

// Writes fields one after the other from `at`.
struct ByteWriter {
    uint8_t* at;
    void Byte(uint8_t v) { *at++ = v; }
    void Word(int16_t v) { UWord(uint16_t(v)); }
    void UWord(uint16_t v) {
        PutWordAt(at, v);
        at += 2;
    }
    void Bytes(const void* src, size_t n) {
        std::memcpy(at, src, n);
        at += n;
    }
    // n words of an array, on a little-endian host in one copy.
    void Words(const int16_t* v, size_t n) {
        if constexpr (std::endian::native == std::endian::little) {
            Bytes(v, n * sizeof *v);
            return;
        }
        for (size_t i = 0; i < n; i++) Word(v[i]);
    }
};

// Reads fields one after the other from `at`.
struct ByteReader {
    const uint8_t* at;
    uint8_t Byte() { return *at++; }
    int16_t Word() { return int16_t(UWord()); }
    uint16_t UWord() {
        uint16_t v = UWordAt(at);
        at += 2;
        return v;
    }
    void Bytes(void* dst, size_t n) {
        std::memcpy(dst, at, n);
        at += n;
    }
    // n words into an array, on a little-endian host in one copy.
    void Words(int16_t* v, size_t n) {
        if constexpr (std::endian::native == std::endian::little) {
            Bytes(v, n * sizeof *v);
            return;
        }
        for (size_t i = 0; i < n; i++) v[i] = Word();
    }
    // A text field: never trusted to hold its NUL.
    void Text(char* dst, size_t n) {
        Bytes(dst, n);
        dst[n - 1] = '\0';
    }
};
