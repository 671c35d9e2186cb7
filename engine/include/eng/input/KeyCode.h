#pragma once
// Keys by code. The values are SDL's key codes, so events need no table; mouse buttons count as keys too.
#include <string>
#include <string_view>

namespace eng {

namespace detail {
constexpr int Scan(int scancode) { return scancode | (1 << 30); }
}  // namespace detail

enum class KeyCode : int {
  None = 0,
  Backspace = '\b',
  Tab = '\t',
  Return = '\r',
  Escape = 27,  // also the phone's back key
  Space = ' ',
  Quote = '\'',
  Comma = ',',
  Minus = '-',
  Period = '.',
  Slash = '/',
  Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Semicolon = ';',
  Equals = '=',
  LeftBracket = '[',
  Backslash = '\\',
  RightBracket = ']',
  BackQuote = '`',
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  CapsLock = detail::Scan(57),
  F1 = detail::Scan(58), F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert = detail::Scan(73),
  Home = detail::Scan(74),
  PageUp = detail::Scan(75),
  End = detail::Scan(77),
  PageDown = detail::Scan(78),
  RightArrow = detail::Scan(79),
  LeftArrow = detail::Scan(80),
  DownArrow = detail::Scan(81),
  UpArrow = detail::Scan(82),
  KeypadDivide = detail::Scan(84),
  KeypadMultiply = detail::Scan(85),
  KeypadMinus = detail::Scan(86),
  KeypadPlus = detail::Scan(87),
  KeypadEnter = detail::Scan(88),
  Keypad1 = detail::Scan(89), Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  Keypad0 = detail::Scan(98),
  KeypadPeriod = detail::Scan(99),
  LeftControl = detail::Scan(224),
  LeftShift = detail::Scan(225),
  LeftAlt = detail::Scan(226),
  RightControl = detail::Scan(228),
  RightShift = detail::Scan(229),
  RightAlt = detail::Scan(230),
  // Mouse buttons: left, right, middle. Outside SDL's key range.
  Mouse0 = 0x70000000,
  Mouse1,
  Mouse2,
};

// "Space", "LeftShift", "A", "Alpha1", "Keypad0", "Mouse1"... case-insensitive; None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
// The name KeyCodeFromName reads; "None" for codes without one.
std::string KeyCodeName(KeyCode key);

}  // namespace eng
