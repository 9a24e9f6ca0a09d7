#pragma once
// The settings of a form and of its components, read from its layout
// (Layout.h). Lengths are those of the layout, before scaling to the screen.
// Each reader looks up every property it knows, so that the form can refuse
// the others once its components are made (LayoutObject::RefuseUnread).
#include <optional>
#include <string>

#include "ui/Geometry.h"
#include "ui/Layout.h"

namespace ui {

// Windows' system colour numbers, by the names the layout uses.
namespace syscolour {
inline constexpr int kWindow = 5;      // clWindow
inline constexpr int kWindowText = 8;  // clWindowText
inline constexpr int kBtnFace = 15;    // clBtnFace
inline constexpr int kBtnText = 18;    // clBtnText
inline constexpr int kInfoText = 23;   // clInfoText
inline constexpr int kInfoBk = 24;     // clInfoBk
}  // namespace syscolour

inline constexpr int kDefaultCharset = 1;  // DEFAULT_CHARSET

struct FontSettings {
    std::string name = "MS Sans Serif";
    int height = -11;  // negative: character height in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = kDefaultCharset;
    int colour = syscolour::kWindowText;
    friend bool operator==(const FontSettings&, const FontSettings&) = default;
};

enum class FormPosition { Designed, DesktopCentre, ScreenCentre };
enum class FormBorder { Sizeable, Single, Dialog };

struct FormSettings {
    std::string caption;
    Point designedPlace;  // Left, Top: used only with FormPosition::Designed
    Size clientSize;
    FormBorder border = FormBorder::Sizeable;
    bool systemMenu = true;
    bool minimizeBox = true;
    bool maximizeBox = true;
    FormPosition position = FormPosition::Designed;
    int colour = syscolour::kBtnFace;
    FontSettings font;
    int pixelsPerInch = 96;
    int textHeight = 16;  // the font's text height where the layout was made
};

struct SpeedButtonSettings {
    Bounds bounds;
    std::string caption;
    std::string hint;
    bool showHint = false;
    FontSettings font;     // its own, or the form's
    bool ownFont = false;  // scaled with the layout when it is its own
    std::string glyph;     // name of the resource that holds the bitmap file
    std::string onClick;   // name of the form's handler
};

enum class ScrollBars { None, Vertical, Horizontal, Both };

struct MemoSettings {
    Bounds bounds;
    bool readOnly = false;
    ScrollBars scrollBars = ScrollBars::None;
    bool wordWrap = true;
    int tabOrder = 0;
    int colour = syscolour::kWindow;
    FontSettings font;
    bool ownFont = false;
};

// The connection pair's components: the names they link to, empty for none.
struct DatabaseSettings {
    bool loginPrompt = true;
    std::string defaultTransaction;
};

struct TransactionSettings {
    std::string defaultDatabase;
};

// Font.* properties over the font the object inherits.
FontSettings ReadFont(const LayoutObject& object, const FontSettings& inherited);

FormSettings ReadFormSettings(const LayoutObject& form);
SpeedButtonSettings ReadSpeedButtonSettings(const LayoutObject& button, const FontSettings& formFont);
MemoSettings ReadMemoSettings(const LayoutObject& memo, const FontSettings& formFont);
DatabaseSettings ReadDatabaseSettings(const LayoutObject& database);
TransactionSettings ReadTransactionSettings(const LayoutObject& transaction);

}  // namespace ui
