#pragma once
// The cross-promotion state as kept in the saved profile: Base64 of a small
// versioned byte layout of our own.
//
//   "IAS" version:u8  feeds:u8
//   per feed   slots:u16
//   per slot   slotInt:i32 lastSlotId:i32 adverts:u8
//   per advert letter:u8 flags:u8 newUpdateTime:i64 fileName imgUrl adUrl packageName
//   string     length:u16 bytes
//
// Little-endian, nothing after the last advert. Picture state (texture,
// ready, downloading, last loaded time) is not kept: it belongs to one run.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/IAS_AdData.h"

namespace ias {

inline constexpr std::uint8_t kStateVersion = 1;
inline constexpr std::size_t kMaxFeeds = 8;
inline constexpr std::size_t kMaxSlots = 256;
inline constexpr std::size_t kMaxAdvertsPerSlot = 26;
inline constexpr std::size_t kMaxStringBytes = 2048;
inline constexpr std::size_t kMaxStateTextBytes = std::size_t(4) << 20;

std::vector<std::uint8_t> EncodeState(const IAS_AdvertData& data);
// None, and the reason, for anything this encoder would not have written:
// another version, a short or long value, a bad letter or file name, a slot
// or letter twice, a rotation position outside its slot.
std::optional<IAS_AdvertData> DecodeState(std::span<const std::uint8_t> bytes, std::string* reason = nullptr);

std::string EncodeStateText(const IAS_AdvertData& data);
std::optional<IAS_AdvertData> DecodeStateText(std::string_view base64, std::string* reason = nullptr);

}  // namespace ias
