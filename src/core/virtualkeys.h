#pragma once
// Key codes as the key dispatcher knows them (the classic virtual-key numbers): letters are
// their upper-case character code whatever the shift state.

namespace vk {
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int C = 67;
constexpr int I = 73;
constexpr int Q = 81;
constexpr int S = 83;
constexpr int Z = 90;
constexpr int F1 = 112;
}  // namespace vk

// Maps a Qt key to its code; keys without a classic code get a code of their own (never 0).
int virtualKeyFromQt(int qtKey);
