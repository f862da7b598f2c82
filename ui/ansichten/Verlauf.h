#pragma once

#include "fraktal/Ansicht.h"

#include <cstddef>
#include <deque>

// The views of the finished drawings, oldest first, with the one on screen
// marked, as a browser's history: a new drawing after going back drops the
// entries after the marked one. At most Hoechstzahl entries; the oldest go.
class Verlauf {
public:
    static constexpr std::size_t Hoechstzahl = 1000;

    // A new drawing: appended after the marked entry, and marked.
    void Neu(const fraktal::Ansicht& ansicht);

    // The marked entry becomes this view (a new one if there is none).
    void Ersetze(const fraktal::Ansicht& ansicht);

    // Marks entry i (0 <= i < Anzahl()); nothing is dropped.
    void Markiere(std::size_t i);

    std::size_t Anzahl() const { return eintraege_.size(); }
    // The marked entry's index; 0 while the history is empty.
    std::size_t Position() const { return position_; }
    const fraktal::Ansicht& Eintrag(std::size_t i) const { return eintraege_.at(i); }

    bool KannZurueck() const { return position_ > 0; }
    bool KannVor() const { return position_ + 1 < eintraege_.size(); }

private:
    std::deque<fraktal::Ansicht> eintraege_;
    std::size_t position_ = 0;
};
