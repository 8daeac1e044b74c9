// Encrypted wireless telegrams built around chosen plaintext records, so that mutations of the
// records reach the decoder behind the decryption. Mode 5 sits in an extended link layer (CI 0x8C,
// inner short header 0x7A); mode 7 behind an authentication and fragmentation layer (CI 0x90) with
// a message counter and an 8-byte MAC, as the meters of the example telegrams send them.
#pragma once

#include "mbus/Aes128.h"
#include "mbus/AesCbc.h"
#include "mbus/AesCmac.h"
#include "mbus/WirelessTelegram.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The keys the fuzz target enters: 01 .. 0F 11 (mode 5 example) and 00 .. 0F (mode 7 example).
inline Aes128Key FuzzWirelessKey(bool second) {
  Aes128Key key{};
  for (std::size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<std::uint8_t>(second ? i : i + 1);
  key[15] = second ? 0x0F : 0x11;
  return key;
}

inline std::vector<std::uint8_t> FuzzCbcEncrypt(std::span<const std::uint8_t> plain, const Aes128Key& key,
                                                AesBlock chain) {
  const Aes128Schedule schedule = Aes128KeySchedule(key);
  std::vector<std::uint8_t> out;
  for (std::size_t at = 0; at + 16 <= plain.size(); at += 16) {
    AesBlock block;
    for (std::size_t i = 0; i < 16; ++i)
      block[i] = static_cast<std::uint8_t>(plain[at + i] ^ chain[i]);
    chain = Aes128EncryptBlock(block, schedule);
    out.insert(out.end(), chain.begin(), chain.end());
  }
  return out;
}

// A whole datagram for the module: L field, telegram, signal strength. The records go after the two
// fillers that decrypted data starts with, padded with fillers to whole blocks; what does not fit
// in one datagram is dropped.
inline std::vector<std::uint8_t> FuzzEncryptedDatagram(bool mode7, TRadioModule module, const Aes128Key& key,
                                                       std::span<const std::uint8_t> records) {
  // Up to the first encrypted byte, L field included (set at the end); mode 7's transport header
  // ends with its extension byte.
  std::vector<std::uint8_t> t =
      mode7
          ? std::vector<std::uint8_t>{0x00, 0x44, 0x93, 0x15, 0x78, 0x56, 0x34, 0x12, 0x33, 0x03, 0x8C, 0x20,
                                      0x75, 0x90, 0x0F, 0x00, 0x2C, 0x25, 0xB3, 0x0A, 0x00, 0x00, 0x21, 0x92,
                                      0x4D, 0x4F, 0x2F, 0xB6, 0x6E, 0x01, 0x7A, 0x75, 0x00, 0x00, 0x07, 0x10}
          : std::vector<std::uint8_t>{0x00, 0x44, 0x93, 0x15, 0x78, 0x56, 0x34, 0x12, 0x33,
                                      0x03, 0x8C, 0x20, 0x2A, 0x7A, 0x2A, 0x00, 0x00, 0x25};
  const std::size_t maxBlocks = mode7 ? 13 : 14;
  std::vector<std::uint8_t> plain{0x2F, 0x2F};
  plain.insert(plain.end(), records.begin(), records.end());
  const std::size_t blocks = std::min(maxBlocks, (plain.size() + 15) / 16);
  plain.resize(blocks * 16, 0x2F);
  AesBlock iv{};
  Aes128Key used = key;
  if (mode7) {
    t[33] = static_cast<std::uint8_t>(blocks << 4);
    // The session key: CMAC over 00, the message counter, the address, then 07s.
    std::array<std::uint8_t, 16> message{};
    for (int i = 0; i < 4; ++i) {
      message[static_cast<std::size_t>(1 + i)] = t[static_cast<std::size_t>(18 + i)];
      message[static_cast<std::size_t>(5 + i)] = t[static_cast<std::size_t>(4 + i)];
    }
    std::fill(message.begin() + 9, message.end(), std::uint8_t{0x07});
    TMemoryStream stream;
    LoadBytes(stream, message);
    CmacTag(stream, 16, key, used);
  } else {
    t[16] = static_cast<std::uint8_t>(blocks << 4);
    for (std::size_t i = 0; i < 8; ++i)
      iv[i] = t[2 + i];
    for (std::size_t i = 8; i < 16; ++i)
      iv[i] = t[14];
  }
  const std::vector<std::uint8_t> cipher = FuzzCbcEncrypt(plain, used, iv);
  t.insert(t.end(), cipher.begin(), cipher.end());
  const bool telit = module == TRadioModule::rmTelit;
  // Telit: two bytes after the telegram, L counting neither; RadioCrafts: one, counted by L.
  const std::vector<std::uint8_t> trailer =
      telit ? std::vector<std::uint8_t>{0x00, 0x50} : std::vector<std::uint8_t>{0xB0};
  t.insert(t.end(), trailer.begin(), trailer.end());
  t[0] = static_cast<std::uint8_t>(t.size() - (telit ? 3 : 1));
  return t;
}
