#include "Farbtabelle.h"

#include "fraktal/Farbnamen.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using namespace fraktal;

constexpr Farbwert System(std::uint32_t index) { return SystemfarbeMarke + index; }

constexpr std::array<Farbeintrag, 30> Systemfarben{{
    {"clScrollBar", System(0)},
    {"clBackground", System(1)},
    {"clActiveCaption", System(2)},
    {"clInactiveCaption", System(3)},
    {"clMenu", System(4)},
    {"clWindow", System(5)},
    {"clWindowFrame", System(6)},
    {"clMenuText", System(7)},
    {"clWindowText", System(8)},
    {"clCaptionText", System(9)},
    {"clActiveBorder", System(10)},
    {"clInactiveBorder", System(11)},
    {"clAppWorkSpace", System(12)},
    {"clHighlight", System(13)},
    {"clHighlightText", System(14)},
    {"clBtnFace", System(15)},
    {"clBtnShadow", System(16)},
    {"clGrayText", System(17)},
    {"clBtnText", System(18)},
    {"clInactiveCaptionText", System(19)},
    {"clBtnHighlight", System(20)},
    {"cl3DDkShadow", System(21)},
    {"cl3DLight", System(22)},
    {"clInfoText", System(23)},
    {"clInfoBk", System(24)},
    {"clHotLight", System(26)},
    {"clGradientActiveCaption", System(27)},
    {"clGradientInactiveCaption", System(28)},
    {"clMenuHighlight", System(29)},
    {"clMenuBar", System(30)},
}};

// The fixed colours first, then the system colours.
constexpr auto Eintraege = [] {
    std::array<Farbeintrag, Grundfarben.size() + Systemfarben.size()> e{};
    std::size_t i = 0;
    for (const Farbname& f : Grundfarben)
        e[i++] = {f.name, f.wert};
    for (const Farbeintrag& f : Systemfarben)
        e[i++] = f;
    return e;
}();

struct Palettenrolle {
    QPalette::ColorGroup gruppe;
    QPalette::ColorRole rolle;
};

// The closest palette role for each classic system colour index; index 25
// has no colour.
constexpr std::array<Palettenrolle, Systemfarbanzahl> Rollen{{
    {QPalette::Active, QPalette::Midlight},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::WindowText},        // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Window},            // 10 active border
    {QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 info background
    {QPalette::Active, QPalette::NoRole},            // 25 unused
    {QPalette::Active, QPalette::Link},              // 26 hot light
    {QPalette::Active, QPalette::Highlight},         // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},       // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    {QPalette::Active, QPalette::Window},            // 30 menu bar
}};

QRgb SystemfarbeRgb(std::uint32_t index, const QPalette& palette)
{
    if (index >= Rollen.size() || Rollen[index].rolle == QPalette::NoRole)
        return qRgb(0, 0, 0);
    const Palettenrolle& r = Rollen[index];
    return palette.color(r.gruppe, r.rolle).rgb();
}

} // namespace

std::span<const Farbeintrag> Farbliste() { return Eintraege; }

QRgb FarbwertZuRgb(Farbwert farbe, const QPalette& palette)
{
    if (IstSystemfarbe(farbe))
        return SystemfarbeRgb(Systemfarbindex(farbe), palette);
    return qRgb(Rotanteil(farbe), Gruenanteil(farbe), Blauanteil(farbe));
}
