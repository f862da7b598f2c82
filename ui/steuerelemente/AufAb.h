#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrows bound to an edit that shows the position as its text:
// range 0 to 100, step 1, no wrap-around. At each press it first takes up
// the edit's text (a text that is no integer keeps the position), steps,
// writes the new position and fires Geklickt, but only if the position
// changed. The Up and Down keys in the edit step as well.
class AufAb final : public QWidget {
    Q_OBJECT

public:
    enum class Richtung { Hoch, Runter };

    static constexpr int Minimum = 0;
    static constexpr int Maximum = 100;

    AufAb(QLineEdit* edit, int position, QWidget* parent);

    int Position() const { return position_; }

    // One step as by a press on the arrow.
    void Schritt(Richtung richtung);

    QToolButton* HochPfeil() const { return hoch_; }
    QToolButton* RunterPfeil() const { return runter_; }

signals:
    void Geklickt(AufAb::Richtung richtung);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void UebernimmText();

    QLineEdit* edit_;
    QToolButton* hoch_;
    QToolButton* runter_;
    int position_;
};
