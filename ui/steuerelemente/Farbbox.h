#pragma once

#include "fraktal/Farbwert.h"

#include <QComboBox>

// A drop-down list of the colours of Farbliste(), each item a swatch and its
// identifier, item height 16. A pick by the user emits activated(); a
// selection from code (WaehleFarbe) emits nothing the window listens to.
class Farbbox final : public QComboBox {
    Q_OBJECT

public:
    static constexpr int Eintragshoehe = 16;

    Farbbox(fraktal::Farbwert auswahl, QWidget* parent);

    fraktal::Farbwert GewaehlteFarbe() const;

    // Selects the item of that colour value, if there is one.
    void WaehleFarbe(fraktal::Farbwert farbe);

protected:
    void showPopup() override;
};
