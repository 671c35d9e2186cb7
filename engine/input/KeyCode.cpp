/*
 * Ties key codes to SDL's numbers at compile time and translates between codes and their text
 * names. Both lookups walk one table, built on first use from a written list plus loops for the
 * regular runs of letters, digits, function keys and keypad digits.
 */
#include "eng/input/KeyCode.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace eng {

// Our codes are SDL's, so events convert by a cast.
static_assert(static_cast<int>(KeyCode::Escape) == SDLK_ESCAPE);
// A and Z pin both ends of the letter run that Names() fills by counting up from 'a'.
static_assert(static_cast<int>(KeyCode::A) == SDLK_a && static_cast<int>(KeyCode::Z) == SDLK_z);
static_assert(static_cast<int>(KeyCode::Alpha9) == SDLK_9);
static_assert(static_cast<int>(KeyCode::F12) == SDLK_F12);
static_assert(static_cast<int>(KeyCode::Home) == SDLK_HOME && static_cast<int>(KeyCode::End) == SDLK_END);
static_assert(static_cast<int>(KeyCode::PageUp) == SDLK_PAGEUP && static_cast<int>(KeyCode::PageDown) == SDLK_PAGEDOWN);
static_assert(static_cast<int>(KeyCode::UpArrow) == SDLK_UP && static_cast<int>(KeyCode::LeftArrow) == SDLK_LEFT);
// SDL orders the keypad digits 1 to 9 and then 0, so Keypad0 is the highest of the ten; Names()
// depends on this order.
static_assert(static_cast<int>(KeyCode::Keypad0) == SDLK_KP_0 && static_cast<int>(KeyCode::Keypad9) == SDLK_KP_9);
static_assert(static_cast<int>(KeyCode::KeypadPeriod) == SDLK_KP_PERIOD);
static_assert(static_cast<int>(KeyCode::KeypadMinus) == SDLK_KP_MINUS);
static_assert(static_cast<int>(KeyCode::KeypadEnter) == SDLK_KP_ENTER);
static_assert(static_cast<int>(KeyCode::LeftShift) == SDLK_LSHIFT && static_cast<int>(KeyCode::RightAlt) == SDLK_RALT);
static_assert(static_cast<int>(KeyCode::Delete) == SDLK_DELETE && static_cast<int>(KeyCode::CapsLock) == SDLK_CAPSLOCK);

namespace {

const std::vector<std::pair<const char*, KeyCode>>& Names() {
  // A function-local static is built once, on the first call, and C++ makes that initialisation
  // thread-safe. The names are string literals, so the stored pointers stay valid for the whole
  // run.
  static const std::vector<std::pair<const char*, KeyCode>> names = [] {
    std::vector<std::pair<const char*, KeyCode>> n = {
        {"None", KeyCode::None},          {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},            {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},      {"Space", KeyCode::Space},
        {"Quote", KeyCode::Quote},        {"Comma", KeyCode::Comma},
        {"Minus", KeyCode::Minus},        {"Period", KeyCode::Period},
        {"Slash", KeyCode::Slash},        {"Semicolon", KeyCode::Semicolon},
        {"Equals", KeyCode::Equals},      {"LeftBracket", KeyCode::LeftBracket},
        {"Backslash", KeyCode::Backslash}, {"RightBracket", KeyCode::RightBracket},
        {"BackQuote", KeyCode::BackQuote}, {"Delete", KeyCode::Delete},
        {"CapsLock", KeyCode::CapsLock},  {"Insert", KeyCode::Insert},
        {"Home", KeyCode::Home},          {"End", KeyCode::End},
        {"PageUp", KeyCode::PageUp},      {"PageDown", KeyCode::PageDown},
        {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
        {"DownArrow", KeyCode::DownArrow}, {"UpArrow", KeyCode::UpArrow},
        {"KeypadDivide", KeyCode::KeypadDivide}, {"KeypadMultiply", KeyCode::KeypadMultiply},
        {"KeypadMinus", KeyCode::KeypadMinus}, {"KeypadPlus", KeyCode::KeypadPlus},
        {"KeypadEnter", KeyCode::KeypadEnter}, {"KeypadPeriod", KeyCode::KeypadPeriod},
        {"LeftControl", KeyCode::LeftControl}, {"LeftShift", KeyCode::LeftShift},
        {"LeftAlt", KeyCode::LeftAlt},    {"RightControl", KeyCode::RightControl},
        {"RightShift", KeyCode::RightShift}, {"RightAlt", KeyCode::RightAlt},
        {"Mouse0", KeyCode::Mouse0},      {"Mouse1", KeyCode::Mouse1},
        {"Mouse2", KeyCode::Mouse2},
    };
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // SDL codes a letter key by its lower-case character while the name is upper case: i = 2 pairs
    // "C" with 'c'.
    for (int i = 0; i < 26; ++i) n.emplace_back(letters[i], static_cast<KeyCode>('a' + i));
    static const char* digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                   "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    for (int i = 0; i < 10; ++i) n.emplace_back(digits[i], static_cast<KeyCode>('0' + i));
    static const char* fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    // Function keys are consecutive, so i = 11 gives F1 + 11, which is F12.
    for (int i = 0; i < 12; ++i) n.emplace_back(fkeys[i], static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
    static const char* pad[] = {"Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5",
                                "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
    // The run starts at Keypad1 because 0 does not precede 1 in these codes: i = 8 gives Keypad9.
    // Keypad0 is therefore added by itself below.
    for (int i = 0; i < 9; ++i) n.emplace_back(pad[i], static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + i));
    n.emplace_back("Keypad0", KeyCode::Keypad0);
    return n;
  }();
  return names;
}

// Compares without regard to case. The length test must come first, since this form of std::equal
// reads as many characters from b as a has. The casts to unsigned char matter because std::tolower
// is undefined for negative values other than EOF, which a plain char can hold.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// A linear scan in table order, so "escape" and "ESCAPE" both find Escape. An unknown or empty
// name gives None, which a caller can't tell apart from the name "None".
KeyCode KeyCodeFromName(std::string_view name) {
  for (auto& [n, k] : Names())
    if (SameName(n, name)) return k;
  return KeyCode::None;
}

// Returns the table's own spelling. A code without an entry becomes "None", so turning a code into
// a name and back can lose it.
std::string KeyCodeName(KeyCode key) {
  for (auto& [n, k] : Names())
    if (k == key) return n;
  return "None";
}

}  // namespace eng
