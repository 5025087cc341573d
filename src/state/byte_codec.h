// Little-endian fields over a byte image. Every record that goes to a file
// is described once, by a routine Describe(io, record) that names its
// fields in file order: the same routine writes it (ByteWriter), reads it
// (ByteReader) and measures it (FieldFinder), so that the record's size and
// the offsets of its fields come from the description alone. No record is
// ever written or read by casting a struct.
#pragma once
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

// A description takes its record as R&, R the record's type for a reader
// and const for a writer: Describe(Io&, RecordOf<SettingsRecord> auto&).
template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

// Writes the fields described, one after the other from `at`.
struct ByteWriter {
    uint8_t* at;
    void U8(uint8_t v) { *at++ = v; }
    void I16(int16_t v) { U16(uint16_t(v)); }
    void U16(uint16_t v) {
        PutWordAt(at, v);
        at += 2;
    }
    void Bytes(const void* src, size_t n) {
        std::memcpy(at, src, n);
        at += n;
    }
    // A word array, on a little-endian host in one copy.
    template <size_t N> void I16s(const int16_t (&v)[N]) { Words(v, N); }
    template <size_t N> void U16s(const uint16_t (&v)[N]) { Words(v, N); }
    // Text fields are written as they are in memory, NUL and all.
    void Text(const char* s, size_t n) { Bytes(s, n); }
    void WholeText(const char* s, size_t n) { Bytes(s, n); }

private:
    template <class Word> void Words(const Word* v, size_t n) {
        if constexpr (std::endian::native == std::endian::little) {
            Bytes(v, n * sizeof *v);
            return;
        }
        for (size_t i = 0; i < n; i++) U16(uint16_t(v[i]));
    }
};

// Reads the fields described, one after the other from `at`.
struct ByteReader {
    const uint8_t* at;
    void U8(uint8_t& v) { v = *at++; }
    void I16(int16_t& v) {
        uint16_t u;
        U16(u);
        v = int16_t(u);
    }
    void U16(uint16_t& v) {
        v = UWordAt(at);
        at += 2;
    }
    void Bytes(void* dst, size_t n) {
        std::memcpy(dst, at, n);
        at += n;
    }
    template <size_t N> void I16s(int16_t (&v)[N]) { Words(v, N); }
    template <size_t N> void U16s(uint16_t (&v)[N]) { Words(v, N); }
    // A text field, never trusted to hold its NUL: its last byte is one.
    void Text(char* dst, size_t n) {
        Bytes(dst, n);
        dst[n - 1] = '\0';
    }
    // A text that is no use cut short (a path): one that fills its field
    // without its NUL was cut by whoever wrote it, and reads as empty.
    void WholeText(char* dst, size_t n) {
        if (std::memchr(at, '\0', n)) return Bytes(dst, n);
        std::memset(dst, 0, n);
        at += n;
    }

private:
    template <class Word> void Words(Word* v, size_t n) {
        if constexpr (std::endian::native == std::endian::little) {
            Bytes(v, n * sizeof *v);
            return;
        }
        for (size_t i = 0; i < n; i++) {
            uint16_t u;
            U16(u);
            v[i] = Word(u);
        }
    }
};

// Measures a description at compile time: the bytes it takes (size) and
// where the field at `field` begins (offset).
struct FieldFinder {
    const void* field = nullptr;
    size_t size = 0;
    size_t offset = SIZE_MAX;
    constexpr void U8(const uint8_t& v) { Meet(&v, 1); }
    constexpr void I16(const int16_t& v) { Meet(&v, 2); }
    constexpr void U16(const uint16_t& v) { Meet(&v, 2); }
    constexpr void Bytes(const void* v, size_t n) { Meet(v, n); }
    template <size_t N> constexpr void I16s(const int16_t (&v)[N]) { Meet(v, 2 * N); }
    template <size_t N> constexpr void U16s(const uint16_t (&v)[N]) { Meet(v, 2 * N); }
    constexpr void Text(const char* s, size_t n) { Meet(s, n); }
    constexpr void WholeText(const char* s, size_t n) { Meet(s, n); }

private:
    constexpr void Meet(const void* at, size_t n) {
        if (at == field) offset = size;
        size += n;
    }
};

template <class Record> constexpr size_t RecordSize() {
    const Record r{};
    FieldFinder io;
    Describe(io, r);
    return io.size;
}

// Where a field of the record begins in its stored form.
template <class Record, class Field> constexpr size_t FieldOffset(Field Record::*member) {
    const Record r{};
    FieldFinder io{&(r.*member)};
    Describe(io, r);
    return io.offset;
}

template <class Record> void EncodeRecord(const Record& r, uint8_t* out) {
    ByteWriter io{out};
    Describe(io, r);
}
template <class Record> void DecodeRecord(const uint8_t* in, Record& r) {
    ByteReader io{in};
    Describe(io, r);
}
