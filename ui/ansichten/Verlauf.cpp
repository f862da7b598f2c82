/*
 * Keeps the history as a deque with a marked index. A new entry cuts off everything after the
 * mark, and the front entry is dropped once the deque passes Hoechstzahl.
 */
#include "Verlauf.h"

#include <stdexcept>

void Verlauf::Neu(const fraktal::Ansicht& ansicht)
{
    // Without this guard, an empty history would first get one default-constructed entry from
    // resize(1).
    if (!eintraege_.empty())
        eintraege_.resize(position_ + 1);
    eintraege_.push_back(ansicht);
    if (eintraege_.size() > Hoechstzahl)
        eintraege_.pop_front();
    position_ = eintraege_.size() - 1;
}

void Verlauf::Ersetze(const fraktal::Ansicht& ansicht)
{
    if (eintraege_.empty())
        Neu(ansicht);
    else
        eintraege_[position_] = ansicht;
}

void Verlauf::Markiere(std::size_t i)
{
    if (i >= eintraege_.size())
        throw std::out_of_range("Verlauf::Markiere");
    position_ = i;
}
