#pragma once
// Field-level codecs shared by the model record codecs. A record codec lists
// its fields once, as `fields(record, visit)` calling visit(offset, member)
// for every numeric member; decodeRecord and encodeRecord run that list in
// both directions, so a field's offset is written down in one place only.
//
// A record with bytes that carry no meaning (reserved bytes, the tail of a
// string field) has a member `raw` holding the bytes it was decoded from;
// encoding starts from those bytes and overwrites the named fields, so a
// record read and written back is byte-identical and a new record has zeros
// there. A record without `raw` is written whole: bytes no field covers are
// zero.
//
// A double listed as extended(member) is stored as the 10-byte x87 extended
// real of the solver's scratch files instead of an IEEE double.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/byte_codec.h"
#include "platform/core/cp1250.h"

namespace tarvo::record_fields {

// A double (or an array of them) kept as 10-byte extended reals. Holds a
// reference to the member, so it lives only while the field list runs.
template <typename T>
struct Extended {
  T& value;
};
template <typename T>
constexpr Extended<T> extended(T& value) {
  return {value};
}

template <typename T>
struct IsExtended : std::false_type {};
template <typename T>
struct IsExtended<Extended<T>> : std::true_type {};

// Bytes a member takes as extended reals.
template <typename T>
constexpr std::size_t extendedSize() {
  if constexpr (std::is_same_v<std::remove_const_t<T>, double>) return kExtendedSize;
  else return std::tuple_size_v<std::remove_const_t<T>> * extendedSize<typename T::value_type>();
}

template <typename T>
void getExtended(const std::uint8_t* p, T& v) {
  if constexpr (std::is_same_v<T, double>) v = decodeExtended(p);
  else
    for (std::size_t i = 0; i < v.size(); ++i) getExtended(p + i * extendedSize<typename T::value_type>(), v[i]);
}
template <typename T>
void putExtended(std::uint8_t* p, const T& v) {
  if constexpr (std::is_same_v<T, double>) encodeExtended(p, v);
  else
    for (std::size_t i = 0; i < v.size(); ++i) putExtended(p + i * extendedSize<typename T::value_type>(), v[i]);
}

template <typename T>
void get(const std::uint8_t* p, T& v) {
  if constexpr (IsExtended<T>::value) getExtended(p, v.value);
  else if constexpr (std::is_same_v<T, std::uint8_t>) v = decodeU8(p);
  else if constexpr (std::is_same_v<T, std::int8_t>) v = static_cast<std::int8_t>(decodeU8(p));
  else if constexpr (std::is_same_v<T, std::int16_t>) v = decodeI16(p);
  else if constexpr (std::is_same_v<T, std::int32_t>) v = decodeI32(p);
  else if constexpr (std::is_same_v<T, float>) v = decodeF32(p);
  else if constexpr (std::is_same_v<T, double>) v = decodeF64(p);
  else static_assert(sizeof(T) == 0, "unsupported record field type");
}

template <typename T>
void put(std::uint8_t* p, const T& v) {
  if constexpr (IsExtended<T>::value) putExtended(p, v.value);
  else if constexpr (std::is_same_v<T, std::uint8_t>) encodeU8(p, v);
  else if constexpr (std::is_same_v<T, std::int8_t>) encodeU8(p, static_cast<std::uint8_t>(v));
  else if constexpr (std::is_same_v<T, std::int16_t>) encodeI16(p, v);
  else if constexpr (std::is_same_v<T, std::int32_t>) encodeI32(p, v);
  else if constexpr (std::is_same_v<T, float>) encodeF32(p, v);
  else if constexpr (std::is_same_v<T, double>) encodeF64(p, v);
  else static_assert(sizeof(T) == 0, "unsupported record field type");
}

// Arrays of numbers lie element after element.
template <typename T, std::size_t N>
void get(const std::uint8_t* p, std::array<T, N>& v) {
  for (std::size_t i = 0; i < N; ++i) get(p + i * sizeof(T), v[i]);
}
template <typename T, std::size_t N>
void put(std::uint8_t* p, const std::array<T, N>& v) {
  for (std::size_t i = 0; i < N; ++i) put(p + i * sizeof(T), v[i]);
}

// Bytes a listed field takes in the record.
template <typename T>
constexpr std::size_t storedSize(const T&) {
  if constexpr (IsExtended<T>::value) return extendedSize<std::remove_reference_t<decltype(std::declval<T>().value)>>();
  else return sizeof(T);
}

template <typename Rec>
concept HasRawBytes = requires(Rec r) { r.raw; };

template <typename Rec, typename Fields>
Rec decodeRecord(const std::uint8_t* bytes, Fields fields) {
  Rec rec;
  if constexpr (HasRawBytes<Rec>) std::copy(bytes, bytes + Rec::kSize, rec.raw.begin());
  fields(rec, [bytes](std::size_t offset, auto&& field) { get(bytes + offset, field); });
  return rec;
}

template <typename Rec, typename Fields>
void encodeRecord(std::uint8_t* bytes, const Rec& rec, Fields fields) {
  if constexpr (HasRawBytes<Rec>) std::copy(rec.raw.begin(), rec.raw.end(), bytes);
  else std::fill(bytes, bytes + Rec::kSize, std::uint8_t{0});
  fields(rec, [bytes](std::size_t offset, const auto& field) { put(bytes + offset, field); });
}

// One past the last byte any listed field occupies, for a compile-time check
// that the fields fit the record.
template <typename Rec, typename Fields>
constexpr std::size_t fieldsEnd(Fields fields) {
  Rec rec{};
  std::size_t end = 0;
  fields(rec, [&end](std::size_t offset, auto&& field) { end = std::max(end, offset + storedSize(field)); });
  return end;
}

// A string field is written only when its text differs from the one the raw
// bytes hold: rewriting an unchanged text could change a length byte that
// pointed past the field or the bytes after the characters.
inline void putStringIfChanged(std::uint8_t* bytes, const std::uint8_t* raw, std::size_t offset,
                               std::size_t fieldSize, const std::string& text) {
  if (text != decodeShortString(raw + offset, fieldSize)) encodeShortString(bytes + offset, fieldSize, text);
}

}  // namespace tarvo::record_fields
